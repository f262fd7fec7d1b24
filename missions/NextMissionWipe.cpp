/*
 * Turns two material floats into the place and width of a bar. LateUpdate reads them from the
 * source renderer's material, WipeSpanFor maps them to two fractions of the ribbon, and the bar is
 * hidden or fitted to that span.
 */
#include "missions/NextMissionWipe.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "missions/nxtMissionAnim.h"

namespace missions {

WipeSpan WipeSpanFor(float progress, float progressRev) {
    const float to = std::clamp(progress / nxtMissionAnim::kProgressEnd, 0.f, 1.f);
    const float from = std::clamp(progressRev / nxtMissionAnim::kReverseEnd, 0.f, 1.f);
    // The left end is capped at the right one, so a reverse value running ahead gives an empty
    // span, not a negative width.
    return {std::min(from, to), to};
}

void NextMissionWipe::LateUpdate() {
    engine::MeshRenderer* renderer = source.get();
    engine::GameObject* shine = bar.get();
    if (!renderer || !shine || !renderer->sharedMaterial()) return;
    const engine::Material& mat = *renderer->sharedMaterial();
    const WipeSpan span = WipeSpanFor(mat.GetFloat("_Progress"), mat.GetFloat("_ProgressRev"));
    shine->SetActive(!span.empty());
    if (span.empty()) return;
    engine::Transform& t = shine->transform();
    const engine::Vector3 p = t.localPosition(), s = t.localScale();
    // With width 4 and a span of 0 to 0.5, the centre is -1 and the x scale 2, so a bar one unit
    // wide covers -2 to 0.
    t.setLocalPosition({width * ((span.from + span.to) / 2 - 0.5f), p.y, p.z});
    t.setLocalScale({width * (span.to - span.from), s.y, s.z});
}

}  // namespace missions
