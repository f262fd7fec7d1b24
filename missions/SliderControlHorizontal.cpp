/*
 * Runs a horizontal strip of items that the pointer can drag. createStoredLevels sets up slots and
 * limits from totalButtons and turns on itemsCreated, without which Update does nothing;
 * destroyObjects puts the strip back to idle. A press that hits a collider tagged "ParseProfile"
 * starts a drag, and moveBy keeps the movement between minXLimit and maxXLimit. HideMe also sets
 * IsForcedHide, which stops createStoredLevels before it makes the strip live.
 */
#include "missions/SliderControlHorizontal.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "frontend/DecorLinks.h"
#include "missions/missionsScript.h"

namespace {
// A button's press effect (frontend/) hides the live strip.
[[maybe_unused]] const bool kHideStripProvided =
    frontend::ProvideHideLevelStrip(&SliderControlHorizontal::HideLive);
}  // namespace

// Static so that it can be registered as a plain function; it does nothing while no strip is live.
void SliderControlHorizontal::HideLive() {
    if (SliderControlHorizontal* strip = mee.get()) strip->HideMe();
}

void SliderControlHorizontal::Awake() {
    mee = this;
    levelsCreated = false;
    for (engine::Transform* child : gameObject().transform().children())
        if (auto* box = child->gameObject().GetComponent<engine::BoxCollider>()) {
            ScrollerCollider = box;
            break;
        }
    // The collider found above stays off until createStoredLevels makes the strip live.
    if (ScrollerCollider) ScrollerCollider->setEnabled(false);
}

void SliderControlHorizontal::OnDestroy() {
    // Only the strip that mee points to clears it, so destroying an older strip leaves a newer one
    // registered.
    if (mee.get() == this) mee.reset();
}

void SliderControlHorizontal::HideMe() {
    IsForcedHide = true;
    if (ScrollerCollider) ScrollerCollider->setEnabled(false);
    destroyObjects();
}

void SliderControlHorizontal::destroyObjects() {
    for (auto& item : itemArray)
        if (item) engine::Destroy(item.get());
    itemArray.clear();
    itemsCreated = false;
    // The count is cleared too, so it has to be set again before createStoredLevels sizes the
    // slots and limits from it.
    totalButtons = 0;
    mousedown = false;
    diff = outspeed = inix = finx = maxXLimit = minXLimit = 0;
    resultIndex = -1;
    directclick = false;
    gameObject().transform().setPosition({0, 0, 0});
}

void SliderControlHorizontal::createStoredLevels() {
    displayedIds.clear();
    itemArray.assign(static_cast<std::size_t>(std::max(0, totalButtons)), {});
    resultIndex = 0;
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    if (scene == "LevelSelection") {
        const missionsScript* popup = missionsScript::mee.get();
        // On the level page the strip goes live only while the popup stands at exactly full scale,
        // not during its scale tween.
        if (!popup || popup->gameObject().transform().localScale() != engine::Vector3{1, 1, 1})
            return;
    }
    if (scene == "TryAgain" && sliderpage) {
        engine::Vector3 p = sliderpage->transform().localPosition();
        p.y = 0.8f;
        sliderpage->transform().setLocalPosition(p);
    }
    if (IsForcedHide) return;
    itemsCreated = true;
    if (ScrollerCollider) ScrollerCollider->setEnabled(true);
    // With a gap of 2 and 6 buttons the limits are -4 and 2.5. With two buttons or fewer both
    // limits are equal and the strip cannot move.
    minXLimit = totalButtons > 2 ? gapBetween - gapBetween * static_cast<float>(totalButtons - 3)
                                 : gapBetween + 0.5f;
    maxXLimit = gapBetween + 0.5f;
    const float z = gameObject().transform().position().z;
    gameObject().transform().setPosition({maxXLimit, 1.54f, z});
}

void SliderControlHorizontal::moveBy(float dx) {
    engine::GameObject* page = sliderpage ? sliderpage.get() : &gameObject();
    engine::Vector3 p = page->transform().position();
    // std::clamp needs its low bound to be no greater than its high one, so the upper limit is
    // raised to minXLimit if it lies below.
    p.x = std::clamp(p.x + dx, minXLimit, std::max(minXLimit, maxXLimit));
    page->transform().setPosition(p);
}

void SliderControlHorizontal::Update() {
    if (!itemsCreated) return;
    const engine::Vector3 touch = engine::Input::mousePosition();
    if (mousedown) {
        diff = touch.x - inix;
        // The reference point follows the pointer, so diff is one frame's movement: 30 pixels
        // shift the strip by 0.3.
        inix = finx = touch.x;
        outspeed = diff * 0.01f;
        moveBy(outspeed);
        // More than 5 pixels within one frame makes the press a drag, and its release no longer
        // counts as a click.
        if (diff > 5.f || diff < -5.f) directclick = false;
    } else {
        outspeed *= 5.f;
        moveBy(outspeed);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        mousedown = false;
        if (directclick)
            for (int i = 1; i <= totalButtons; ++i)
                if (clickedon == "Button" + std::to_string(i))
                    engine::Debug::Log("clicked ", clickedon);
        directclick = false;
        clickedon = "none";
    }
    if (engine::Input::GetMouseButtonDown(0) && ScrollCamera) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(ScrollCamera->ScreenPointToRay(touch), hit) &&
            hit.collider->tag() == "ParseProfile") {
            mousedown = true;
            // Starting from the press point makes the next frame's diff the movement since the
            // press, not a jump from an old inix.
            inix = touch.x;
            for (int i = 1; i <= totalButtons; ++i) {
                if (i - 1 >= static_cast<int>(itemArray.size()) || !itemArray[i - 1]) continue;
                clickedon = "Button" + std::to_string(i);
                directclick = true;
            }
        }
    }
}
