#include "frontend/DecorLinks.h"

namespace frontend {

namespace {

struct Links {
    void (*hideStrip)() = nullptr;
    engine::GameObject* (*runner)() = nullptr;
};

// Filled during static initialisation, before any scene exists; never changed afterwards.
Links& links() {
    static Links l;
    return l;
}

}  // namespace

void HideLevelStrip() {
    if (links().hideStrip) links().hideStrip();
}

engine::GameObject* WatchedRunner() {
    return links().runner ? links().runner() : nullptr;
}

bool ProvideHideLevelStrip(void (*call)()) {
    links().hideStrip = call;
    return true;
}

bool ProvideWatchedRunner(engine::GameObject* (*lookup)()) {
    links().runner = lookup;
    return true;
}

}  // namespace frontend
