// MoreGamesStrip — the more-games strip of the result page (MoreGamesHandler), on a kept canvas of
// its own beside the promotion popups: it must exist when the promotion documents arrive
// (CreateMGList), and it is no popup of the controller's registry, so the page under it keeps its
// buttons. The page's offers open it (AdManager::ShowLCMoreGames); any scene load closes it.
#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

// Builds the strip's canvas (kept across scene loads) and returns it; the strip starts hidden.
engine::GameObject* BuildMoreGamesStrip();

}  // namespace scenes
