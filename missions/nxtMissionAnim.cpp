/*
 * Chains two timed sweeps through the shared `val`: enabling starts the first, its last step
 * schedules a pause, and the pause's end starts the second. Each sweep sets `val` back to 0 as it
 * ends because the next one counts from there.
 */
#include "missions/nxtMissionAnim.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr float kStep = 0.01f;  // seconds between two steps of either sweep
}

// The picture's own renderer, unless the scene named the part of the picture that sweeps.
void nxtMissionAnim::Awake() {
    if (!_thisRenderer) _thisRenderer = gameObject().GetComponent<engine::MeshRenderer>();
}

void nxtMissionAnim::OnEnable() {
    val = 0;
    setFloat("_Progress");
    setFloat("_ProgressRev");
    InvokeRepeating("progressStep", kStep, kStep);
}

void nxtMissionAnim::OnDisable() {
    // Any one of the three may be pending, depending on the phase, so all are cancelled.
    CancelInvoke("progressStep");
    CancelInvoke("startReverse");
    CancelInvoke("reverseStep");
    val = 0;
}

void nxtMissionAnim::setFloat(const char* property) {
    if (engine::MeshRenderer* r = _thisRenderer.get()) r->material()->SetFloat(property, val);
}

void nxtMissionAnim::progressStep() {
    val += 0.01f;
    setFloat("_Progress");
    if (val < kProgressEnd) return;
    // This zero is not written to the material, which keeps the end value of "_Progress".
    val = 0;
    CancelInvoke("progressStep");
    Invoke("startReverse", 1.f);
}

void nxtMissionAnim::startReverse() {
    InvokeRepeating("reverseStep", kStep, kStep);
}

void nxtMissionAnim::reverseStep() {
    val += 0.02f;
    setFloat("_ProgressRev");
    if (val < kReverseEnd) return;
    val = 0;
    CancelInvoke("reverseStep");
}
