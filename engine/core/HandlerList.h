// HandlerList — a list of handlers taking one argument, called in the order they were added.
//
//     HandlerList<float> onVolume;
//     onVolume.Add(this, [this](float v) { source->volume = v; });
//     onVolume(0.9f);          // every handler, oldest first
//     onVolume.Remove(this);   // all handlers added under this owner
//
// Handlers are keyed by an owner pointer so that an object can take its own handlers back when it
// is disabled or destroyed. Calling with no handler does nothing. A handler that adds or removes
// handlers while the list is called affects the next call only.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class Arg>
class HandlerList {
  public:
    using Handler = std::function<void(Arg)>;

    void Add(const void* owner, Handler handler) {
        entries_.push_back({owner, std::move(handler)});
    }
    void Remove(const void* owner) {
        std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void operator()(Arg arg) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) e.handler(arg);
    }

  private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
