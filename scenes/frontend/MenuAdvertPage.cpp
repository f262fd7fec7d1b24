/*
 * Assembles the menu advert as one subtree of the canvas it is given: a stretched root that traps
 * focus, a shade, and a board holding the caption, picture and close button. The root carries the
 * MenuAdPageHandler; the builder hands it the picture and close objects through its fields, and
 * the presses on both come back to it as MenuAdClick and Close.
 */
#include "scenes/frontend/MenuAdvertPage.h"

#include "engine/core/Transform.h"
#include "engine/interaction/FocusTrap.h"
#include "engine/interaction/Focusable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "promo/MenuAdPageHandler.h"
#include "scenes/frontend/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;

const Color kShade{0.f, 0.f, 0.f, 0.7f};
const Color kBoard{0.10f, 0.14f, 0.30f, 0.98f};
const Color kCaption{0.78f, 0.85f, 1.f, 1.f};
constexpr engine::Vector2 kPictureSize{800, 420};

}  // namespace

void BuildMenuAdvertPage(GameObject* canvas) {
    GameObject* root = GameObject::Create("MenuAdPage");
    root->transform().SetParent(&canvas->transform(), false);
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::FocusTrap>();
    // The shade takes presses that miss the board, so they do not reach the menu behind.
    frontend::UiPanel(root, "MenuAdShade", {.size = {4000, 4000}}, kShade)->raycastTarget = true;
    GameObject* board =
        &frontend::UiPanel(root, "MenuAdBoard", {.size = {860, 540}}, kBoard)->gameObject();
    // Said plainly: this page is an advert.
    frontend::UiText(board, "MenuAdCaption", "Advert",
                     {.anchor = {0, 1}, .pos = {24, -14}, .size = {200, 36}}, 24, kCaption)
        ->alignment = engine::TextAnchor::MiddleLeft;
    auto* page = root->AddComponent<MenuAdPageHandler>();
    // The listeners hold this Ref and test it on each press, so a press after the handler is gone
    // does nothing.
    engine::Ref<MenuAdPageHandler> self;
    self = page;

    GameObject* picture = GameObject::Create("MenuAdImgNew");
    picture->transform().SetParent(&board->transform(), false);
    auto* rt = picture->AddComponent<engine::RectTransform>();
    // On the 860 by 540 board the picture leaves 60 units above and below when centred; moving it
    // down 20 makes that 80 above, clear of the caption and the close button, and 40 below.
    rt->sizeDelta = kPictureSize;
    rt->setAnchoredPosition({0, -20});
    picture->AddComponent<engine::RawImage>()->raycastTarget = true;  // the press opens the link
    picture->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->MenuAdClick();
    });
    picture->AddComponent<engine::Focusable>()->order = 0;
    // One object fills both picture fields, so a change made through either shows in the other.
    page->MenuAdImgNew = picture;
    page->MenuAdImg = picture;

    // Focus order 1 puts the close button after the picture, which has 0.
    engine::Button* close = frontend::UiButton(
        board, "MenuAdClose", "X", {.anchor = {1, 1}, .pos = {-10, -10}, .size = {56, 56}},
        frontend::kRed, 1);
    close->onClick.AddListener([self] {
        if (self) self->Close();
    });
    page->CloseBtn = &close->gameObject();
}

}  // namespace scenes
