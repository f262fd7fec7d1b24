/*
 * Looks up each outbound link in the application settings on every call, keeping no copy here, and
 * passes a built-in page as the fallback.
 */
#include "frontend/MenuLinks.h"

#include "platform/Application.h"

namespace frontend {

std::string MoreGamesLink() {
    return platform::Application::settings().GetString(
        "links.moreGames", "https://play.google.com/store/search?q=Nurix&c=apps");
}

std::string PrivacyLink() {
    return platform::Application::settings().GetString("links.privacy",
                                                       "https://example.com/privacy");
}

}  // namespace frontend
