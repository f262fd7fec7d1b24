// PreferenceFlusher — flushes the preference store whenever a scene is left.
//
//   engine.AddSubsystem<platform::PreferenceFlusher>(store);
//
// Together with the store's own save at exit this makes every page's writes durable by the time
// the next page is built. The store must outlive the engine's subsystems.
#pragma once

#include "engine/core/Engine.h"
#include "platform/PreferenceStore.h"

namespace platform {

class PreferenceFlusher final : public engine::Subsystem {
  public:
    explicit PreferenceFlusher(PreferenceStore& store) : store_(store) {}
    void OnSceneUnloading() override { store_.Save(); }

  private:
    PreferenceStore& store_;
};

}  // namespace platform
