// MenuAdvertPage — the full-page menu advert (MenuAdPageHandler) on the promotion canvas: a shade,
// a board with the advert's picture (a press opens its link) and a close button that shows late.
// Keys and the pad stay on the page while it shows.
#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

// Adds the page to `canvas` (the controller's Canvasobj); it starts hidden.
void BuildMenuAdvertPage(engine::GameObject* canvas);

}  // namespace scenes
