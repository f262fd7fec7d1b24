/*
 * Steps TargetObject along y while mouse button 0 is held. The press stores the pointer in
 * currentPos, the frames after it compare the pointer with that point, and the release clamps the
 * height. Each Update reads one world position, changes it and writes it back.
 */
#include "frontend/store_tweener.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "frontend/PopupManager.h"

void store_tweener::Start() {
    if (engine::GameObject* tex = engine::GameObject::Find("Touch_tex"))
        touch = tex->GetComponent<engine::Image>();
    if (TargetObject) engine::Debug::Log(TargetObject->transform().position().y);
    if (PopupManager::mee) PopupManager::mee->hideAllPopups();
}

void store_tweener::Update() {
    if (!TargetObject) return;
    engine::Transform& t = TargetObject->transform();
    engine::Vector3 p = t.position();
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) currentPos = {pointer.x, pointer.y};
    if (engine::Input::GetMouseButtonUp(0)) {
        engine::Debug::Log(p.y);
        if (p.y < -5.7f) p.y = -5.7f;
        if (p.y > 5.5f) p.y = 5.5f;
    } else if (engine::Input::GetMouseButton(0)) {
        // Measured from the press, not from the last frame, so a finger resting 3 pixels above its
        // start keeps the content rising.
        YY = pointer.y - currentPos.y;
        // The limit is tested before the step: a y of 6.4 still moves, to 6.65, and then stops.
        if (YY > 0 && p.y < 6.5f) p.y += 0.25f;
        if (YY < 0 && p.y > -6.5f) {
            p.y -= 0.25f;
            engine::Debug::Log(p.y, " ", YY);
        }
    }
    t.setPosition(p);
}
