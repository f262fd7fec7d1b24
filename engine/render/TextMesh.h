// TextMesh — text standing in the 3D scene (names over characters, signs, scores on boards).
//
// The text lies in the object's xy plane, readable from a camera looking along +z. One line is
// fontSize * characterSize / 10 world units high; `anchor` says which point of the text's box sits
// at the object's origin and `alignment` how lines line up. It is drawn unlit and alpha-blended in
// `color`, which is the component's Colorable colour.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Colorable.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextCache.h"

namespace engine {

class TextMesh final : public Drawable, public Colorable {
  public:
    TextMesh() = default;
    explicit TextMesh(std::string t) : text(std::move(t)) {}

    std::string text;
    int fontSize = 32;
    float characterSize = 0.25f;
    bool bold = false;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;

    Color color() const override { return color_; }
    void setColor(const Color& c) override { color_ = c; }

    // World size of the drawn text box (0 until it was drawn once by a drawing back end).
    Vector2 size() const { return lastSize_; }

    void Submit(DrawCollector& out) const override;

  private:
    Color color_ = Color::White();
    mutable Vector2 lastSize_{0, 0};
};

}  // namespace engine
