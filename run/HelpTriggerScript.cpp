/*
 * Passes each trigger contact to onMet, or drops it when unset.
 */
#include "run/HelpTriggerScript.h"

void HelpTriggerScript::OnTriggerEnter(engine::Collider& other) {
    if (onMet) onMet(other);
}
