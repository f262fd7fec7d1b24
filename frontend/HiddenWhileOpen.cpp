/*
 * Hides the listed objects on enable and restores them on disable.
 */
#include "frontend/HiddenWhileOpen.h"

namespace frontend {

void HiddenWhileOpen::OnEnable() {
    wereShowing_.clear();
    for (const auto& obj : hidden)
        if (obj && obj->activeSelf()) {
            // Objects already hidden are not recorded, so closing does not reveal them.
            wereShowing_.push_back(obj);
            obj->SetActive(false);
        }
}

void HiddenWhileOpen::OnDisable() {
    for (const auto& obj : wereShowing_)
        if (obj) obj->SetActive(true);
    wereShowing_.clear();
}

}  // namespace frontend
