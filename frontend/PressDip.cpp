/*
 * Records each part's local position on a press, shifts it by travel and restores it from that
 * record on release.
 */
#include "frontend/PressDip.h"

#include "engine/core/Input.h"
#include "engine/core/Transform.h"

namespace frontend {

void PressDip::OnMouseDown() {
    if (pressed_) return;
    rest_.clear();
    for (const auto& part : parts) {
        engine::GameObject* p = part.get();
        // A missing part still takes a slot, so rest_ and parts share the same indices.
        rest_.push_back(p ? p->transform().localPosition() : engine::Vector3{0, 0, 0});
        if (p) p->transform().setLocalPosition(rest_.back() + travel);
    }
    pressed_ = true;
}

void PressDip::Update() {
    // Polls the button itself, so letting go away from the collider also lifts the parts.
    if (pressed_ && !engine::Input::GetMouseButton(0)) release();
}

void PressDip::OnDisable() {
    release();
}

void PressDip::release() {
    if (!pressed_) return;
    pressed_ = false;
    for (std::size_t i = 0; i < parts.size() && i < rest_.size(); ++i)
        if (engine::GameObject* p = parts[i].get()) p->transform().setLocalPosition(rest_[i]);
}

}  // namespace frontend
