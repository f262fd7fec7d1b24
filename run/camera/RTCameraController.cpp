/*
 * Scrolls the main camera along z from pointer input and hands the level page two callbacks, one
 * to set the top limit and one to read the drag. Update turns a press, hold or release into pixel
 * differences, moves the camera by them or by the leftover speed, then clamps. The differences
 * outlive the release, which is how a tile can tell a tap from a drag.
 */
#include "run/camera/RTCameraController.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "missions/LevelsManager.h"
#include "missions/MissionStage.h"

namespace {
// The level page sets the map's top limit from its number of tiles, and a tile opens only on a
// press that did not drag the map.
void SetTopLimit(float z) {
    RTCameraController* scroller = RTCameraController::mee.get();
    if (!scroller) return;
    scroller->Toplimit = z;
    // The marker stands 5 beyond the limit itself.
    if (scroller->limitObj) scroller->limitObj->transform().setPosition({0, 0, z + 5.f});
}
float DragY() {
    return RTCameraController::mee ? RTCameraController::mee->ydiff : 0.f;
}
// Initialising this constant registers the callbacks at program start, so both look up mee on each
// call and cope with no live controller.
[[maybe_unused]] const bool kMapPiecesProvided = missions::ProvideMapPieces({&SetTopLimit, &DragY});
}  // namespace

void RTCameraController::Awake() {
    mee = this;
}

void RTCameraController::OnDestroy() {
    if (mee.get() == this) mee.reset();
}

void RTCameraController::Start() {
    Bottomlimit = 0;
    // The level selection page sets the top limit; until then the scene marker gives it.
    if (limitObj && Toplimit <= Bottomlimit) Toplimit = limitObj->transform().position().z;
}

void RTCameraController::cameraSliderOnn(bool on) {
    xdiff = ydiff = XoutSpeed = YoutSpeed = 0;
    const engine::Vector3 p = engine::Input::mousePosition();
    // Taking the pointer's present place as the last one keeps the next difference from spanning
    // the time scrolling was off.
    initx = currentx = p.x;
    inity = currenty = p.y;
    cameraSliderOn = on;
}

void RTCameraController::moveCameraZ(engine::Transform& cam, float targetZ, float dt) {
    engine::Vector3 p = cam.position();
    p.z = engine::Mathf::Lerp(p.z, targetZ, engine::Mathf::Clamp01(6.f * dt));
    cam.setPosition(p);
}

void RTCameraController::clampToLimits(engine::Transform& cam) {
    engine::Vector3 p = cam.position();
    if (p.z > Bottomlimit && p.z < Toplimit) return;
    // The inner max keeps the range ordered: with Toplimit below Bottomlimit the camera is pinned
    // to Bottomlimit.
    p.z = engine::Mathf::Clamp(p.z, Bottomlimit, std::max(Bottomlimit, Toplimit));
    cam.setPosition(p);
    // At a limit the drag stops; the fling's YoutSpeed keeps pushing until it decays.
    ydiff = xdiff = XoutSpeed = 0;
}

void RTCameraController::Update() {
    if (!cameraSliderOn) return;
    engine::Transform* cam = cameraTransform();
    if (!cam) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 pointer = engine::Input::mousePosition();

    if (engine::Input::GetMouseButtonDown(0)) {
        mouseDown = true;
        initx = currentx = pointer.x;
        inity = currenty = pointer.y;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        mouseDown = false;
        // The differences still hold the last dragged frame, as they are not measured again on
        // release: 20 pixels at moveOffset 0.1 start a fling of 2.
        XoutSpeed = xdiff * moveOffset;
        YoutSpeed = ydiff * moveOffset;
    }

    if (mouseDown) {
        const bool popupOpen = LevelsManager::mee && LevelsManager::mee->missionPopupFullyShown();
        if (!popupOpen) {
            xdiff = pointer.x - currentx;
            ydiff = pointer.y - currenty;
            currentx = pointer.x;
            currenty = pointer.y;
            // With ydiff = 20 the goal lies 2 units back; at dt = 1/60 the easing covers a tenth
            // of that, 0.2 units.
            if (!lastDragSideways()) moveCameraZ(*cam, cam->position().z - ydiff * moveOffset, dt);
        }
    } else if (!lastDragSideways()) {
        moveCameraZ(*cam, cam->position().z - YoutSpeed, dt);
        // The decay is per frame, not per second: 2, 1.8, 1.62 and so on.
        YoutSpeed *= 0.9f;
    }
    clampToLimits(*cam);
}

engine::Transform* RTCameraController::cameraTransform() const {
    engine::Camera* cam = engine::Camera::main();
    return cam ? &cam->transform() : nullptr;
}
