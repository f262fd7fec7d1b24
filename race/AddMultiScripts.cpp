/*
 * Attaches a race manager on request, without checking for one already there.
 */
#include "race/AddMultiScripts.h"

#include "engine/core/GameObject.h"
#include "race/PelkMultiManager.h"

PelkMultiManager* AddMultiScripts::addScriptss() {
    return gameObject().AddComponent<PelkMultiManager>();
}
