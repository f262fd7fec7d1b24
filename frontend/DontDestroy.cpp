/*
 * Marks its own object to outlive scene loads as it wakes.
 */
#include "frontend/DontDestroy.h"

#include "engine/core/GameObject.h"

void DontDestroy::Awake() {
    engine::DontDestroyOnLoad(&gameObject());
}
