// UiEvent — a list of callbacks that a UI control calls (onClick, onValueChanged, onEndEdit).
//
//     button->onClick.AddListener([this] { Play(); });
//
// Listeners run in the order added. A listener may add or remove listeners; the change applies from
// the next call on.
#pragma once

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener l) {
        if (l) listeners_.push_back(std::move(l));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;  // listeners may change the list
        for (const Listener& l : snapshot) l(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
