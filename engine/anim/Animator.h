// Animator — bool parameters, triggers and a playback speed that pose drivers read.
//
// The game sets parameters ("isRunning", "jump", "roll" ...) and the playback speed; a character's
// pose driver (a behaviour of the character template) reads them every frame and turns them into
// procedural poses. `Play(state)` names a state directly; `currentState()` reports it.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
  public:
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.f : it->second;
    }
    // A trigger stays set until a pose driver consumes it.
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    bool ConsumeTrigger(const std::string& name) {
        auto it = triggers_.find(name);
        if (it == triggers_.end() || !it->second) return false;
        it->second = false;
        return true;
    }
    void Play(const std::string& state) { state_ = state; }
    const std::string& currentState() const { return state_; }
    const std::map<std::string, bool, std::less<>>& bools() const { return bools_; }

    float speed = 1.f;
    bool enabled = true;

  private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::string state_;
};

}  // namespace engine
