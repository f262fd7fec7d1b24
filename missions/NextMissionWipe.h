// NextMissionWipe — makes the next-mission picture's sweep visible.
//
// nxtMissionAnim animates two floats on the picture's material, "_Progress" (0 to 0.95) and then
// "_ProgressRev" (0 to 0.8). No shader reads them, so this behaviour reads them after every update
// and shapes a shine bar across the ribbon from them: the forward sweep grows the bar from the
// ribbon's left edge to its right, the reverse sweep then clears it from the left, so a band of
// light crosses the ribbon and is gone.
//
//     auto* wipe = picture->AddComponent<missions::NextMissionWipe>();
//     wipe->source = ribbonRenderer;  wipe->bar = shine;  wipe->width = 4.2f;
//
// The bar is a child of the picture laid over the ribbon, centred on x = 0 at rest; the wipe
// moves and stretches it along x only, and hides it while it covers nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class MeshRenderer;
}

namespace missions {

// The covered part of the ribbon, as fractions of its width from the left edge.
struct WipeSpan {
    float from = 0, to = 0;
    bool empty() const { return to - from <= 1e-4f; }
};
// The span the two sweep floats describe.
WipeSpan WipeSpanFor(float progress, float progressRev);

class NextMissionWipe : public engine::Behaviour {
  public:
    engine::Ref<engine::MeshRenderer> source;
    engine::Ref<engine::GameObject> bar;
    float width = 1.f;  // the ribbon's width in the picture's units

    void LateUpdate() override;
};

}  // namespace missions
