/*
 * Finds the current engine's HttpService, adding it when absent, so later calls share one client.
 */
#include "platform/http/HttpService.h"

namespace platform::http {

HttpClient* HttpService::Client() {
    auto* engine = engine::Engine::currentOrNull();
    if (!engine) return nullptr;
    auto* service = engine->GetSubsystem<HttpService>();
    if (!service) service = &engine->AddSubsystem<HttpService>();
    return &service->client();
}

}  // namespace platform::http
