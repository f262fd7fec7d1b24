/*
 * Turns vertical pointer movement into a per-frame offset, lets it decay after release, and
 * applies it to dragObj with a pull back towards the bounds. Update does all of this in one pass,
 * input first, so the offset keeps decaying even without a dragObj.
 */
#include "frontend/StoreDrag.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "frontend/PopupManager.h"

void StoreDrag::Start() {
    Mee = this;
    if (PopupManager::mee) PopupManager::mee->hideAllPopups();
}

void StoreDrag::OnDestroy() {
    if (Mee.get() == this) Mee.reset();
}

void StoreDrag::Update() {
    const float y = engine::Input::mousePosition().y;
    if (engine::Input::GetMouseButtonDown(0)) {
        // Starting from the press position keeps the content from jumping.
        initx = y;
        onpress = true;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        onpress = false;
        offset *= 0.9f;
    } else if (onpress) {
        ydiff = y - initx;
        initx = y;
        // A 10 pixel move gives 0.053, applied as 0.106 units.
        offset = ydiff * 0.0053f;
    } else {
        offset *= 0.9f;  // the content coasts and slows
    }
    if (!dragObj) return;
    engine::Transform& t = dragObj->transform();
    engine::Vector3 p = t.position();
    p.y += 2 * offset;
    // The clamp makes a frame longer than 0.1 s land on the bound instead of shooting past it.
    const float pull = std::clamp(engine::Time::deltaTime() * 10.f, 0.f, 1.f);
    if (p.y >= kTop) p.y += (kTop - p.y) * pull;
    if (p.y <= kBottom) p.y += (kBottom - p.y) * pull;
    t.setPosition(p);
}
