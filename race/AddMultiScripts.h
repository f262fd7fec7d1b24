// AddMultiScripts — attaches the race manager to its own object on request.
//
// Put it on the object that should carry the long-lived race manager; `addScriptss` (also callable
// by name) adds a new PelkMultiManager beside it. It does nothing on its own when it starts.
#pragma once

#include "engine/core/Behaviour.h"

class PelkMultiManager;

class AddMultiScripts : public engine::Behaviour {
  public:
    // Adds a new race manager to this object and returns it.
    PelkMultiManager* addScriptss();

    LR_METHODS(AddMultiScripts, {"addScriptss", &AddMultiScripts::addScriptssByName})

  private:
    void addScriptssByName() { addScriptss(); }
};
