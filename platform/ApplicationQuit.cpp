// Application::Quit is the one application service that needs the engine; it lives apart so the
// file and settings services link without the engine (the fuzz targets use them on their own).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/Application.h"

namespace platform {

void Application::Quit() {
    if (auto* engine = engine::Engine::currentOrNull())
        engine->RequestQuit();
    else
        engine::Debug::LogWarning("Application.Quit: no engine is running");
}

}  // namespace platform
