#include "frontend/LabelFit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextMesh.h"

namespace frontend {

void LabelFit::Fit(engine::TextMesh* text, float width) {
    label = text;
    maxWidth = width;
    designedSize = text ? text->characterSize : 0.f;
}

void LabelFit::LateUpdate() {
    engine::TextMesh* text = label.get();
    if (!text) return;
    fitSize(*text);
}

void LabelFit::fitSize(engine::TextMesh& text) const {
    if (designedSize <= 0.f || text.characterSize <= 0.f) return;
    const float drawn = text.size().x;  // at the size it was last drawn with
    if (drawn <= 0.f) return;
    const float atDesigned = drawn / text.characterSize * designedSize;
    const float fitted = designedSize * std::min(1.f, maxWidth / atDesigned);
    // A small dead band, so rounding in the drawn width never makes the size flicker.
    if (std::abs(fitted - text.characterSize) > designedSize * 0.01f) text.characterSize = fitted;
}

}  // namespace frontend
