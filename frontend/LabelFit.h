// LabelFit — keeps a 3D label inside the button it is written on: when the drawn text is wider
// than `maxWidth` (in the label's own units), it shrinks the text until it fits; when the text
// gets shorter again (a caption changed at run time), it grows back, never past its designed size.
//
//     root->AddComponent<frontend::LabelFit>()->Fit(label, faceWidth * 0.84f);
//
// The width of a text is known once it was drawn, so a caption that is too long shows at most one
// frame too wide. Without a drawing back end (headless) nothing is drawn and nothing changes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TextMesh;
}

namespace frontend {

class LabelFit : public engine::Behaviour {
  public:
    engine::Ref<engine::TextMesh> label;
    float maxWidth = 1.f;
    float designedSize = 0.f;  // the label's characterSize as built (taken by Fit)

    void Fit(engine::TextMesh* text, float width);
    void LateUpdate() override;

  private:
    void fitSize(engine::TextMesh& text) const;
};

}  // namespace frontend
