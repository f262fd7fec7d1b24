#include "scenes/frontend/MoreGamesStrip.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/interaction/Focusable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "promo/MoreGamesHandler.h"
#include "scenes/frontend/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using frontend::UiPanel;
using frontend::UiText;

// As many entries as a promotion document may list games.
constexpr int kEntries = 5;
// Below the popups' canvas (800): a popup opened later covers the strip.
constexpr int kSortingOrder = 780;
// After the result page's own buttons in the focus walk.
constexpr int kFocusOrder = 60;
const Color kBoard{0.10f, 0.15f, 0.32f, 0.95f};
const Color kFrame{1.f, 0.84f, 0.25f, 1.f};
const Color kHint{0.78f, 0.85f, 1.f, 1.f};

// One promoted game: its picture in a gold frame, a click opens its link.
void Entry(GameObject* board, MoreGamesHandler* handler, int index) {
    engine::Image* frame = UiPanel(board, "MGEntry" + std::to_string(index),
                                   {.pos = {0, -6}, .size = {196, 196}}, kFrame);
    frame->raycastTarget = true;  // the frame takes the click
    GameObject* entry = &frame->gameObject();
    GameObject* picture = GameObject::Create("MGPicture" + std::to_string(index));
    picture->transform().SetParent(&entry->transform(), false);
    auto* rt = picture->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {180, 180};
    picture->AddComponent<engine::RawImage>()->raycastTarget = false;
    engine::Ref<MoreGamesHandler> self;
    self = handler;
    entry->AddComponent<engine::Button>()->onClick.AddListener([self, index] {
        if (self) self->MGBtnClick(index);
    });
    entry->AddComponent<engine::Focusable>()->order = kFocusOrder;
    entry->SetActive(false);
    handler->MGList.emplace_back(entry);
}

}  // namespace

GameObject* BuildMoreGamesStrip() {
    GameObject* canvas = frontend::PageCanvas("MoreGamesCanvas", kSortingOrder);
    GameObject* strip = GameObject::Create("MoreGamesStrip");
    strip->transform().SetParent(&canvas->transform(), false);
    strip->AddComponent<engine::RectTransform>()->Stretch();
    // The board hangs at the right edge, clear of the page's card and buttons (a tap on it must not
    // reach a button of the page behind).
    GameObject* board =
        &UiPanel(strip, "MoreGamesBoard",
                 {.anchor = {1, 0.5f}, .pos = {-16, 60}, .size = {240, 330}}, kBoard)
             ->gameObject();
    UiText(board, "MoreGamesTitle", "MORE GAMES", {.pos = {-20, 134}, .size = {180, 40}}, 22,
           frontend::kGold);
    UiText(board, "MoreGamesHint", "Tap to get it", {.pos = {0, -140}, .size = {220, 36}}, 20,
           kHint);
    auto* handler = strip->AddComponent<MoreGamesHandler>();
    for (int i = 0; i < kEntries; ++i) Entry(board, handler, i);
    engine::Ref<MoreGamesHandler> self;
    self = handler;
    engine::Button* close = frontend::UiButton(
        board, "MoreGamesClose", "X", {.anchor = {1, 1}, .pos = {-4, -4}, .size = {48, 48}},
        frontend::kRed, kFocusOrder + 1);
    close->onClick.AddListener([self] {
        if (self) self->Close();
    });
    engine::DontDestroyOnLoad(canvas);
    return canvas;
}

}  // namespace scenes
