/*
 * Builds the coin store out of 3D objects with a small canvas on top, and registers the scene
 * under its name and index. The offers hang from one content object, which StoreDrag receives as
 * the thing to move, so they scroll together while the title, the coins and the back button stay
 * put. The builder just assembles: picking an offer, scrolling, going home and writing the coin
 * count belong to the behaviours it attaches.
 */
#include "scenes/frontend/StoreScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "frontend/CoinsLabel.h"
#include "frontend/HomeOnDown.h"
#include "frontend/StoreDrag.h"
#include "frontend/storeTween.h"
#include "scenes/SceneIndex.h"
#include "scenes/frontend/Decor.h"
#include "scenes/frontend/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using frontend::Button3D;
using frontend::Label3D;

// One row of the store. `name` becomes the button's object name and, with "Payout" added, the name
// of the line under it.
struct Offer {
    const char* name;
    const char* title;
    const char* payout;
    Color face;
    float labelSize;  // the longest title still fits its button
};

// The content rests between y = -5.7 and -4; the offers sit above its origin so that they fill
// the view at rest.
GameObject* Content() {
    GameObject* content = GameObject::Create("StoreContent");
    // The content starts at the drag's own top limit, so the first view is a position the drag
    // allows.
    content->transform().setPosition({0, StoreDrag::kTop, 0});
    frontend::Box("StoreBoard", {0, 4.2f, 0.4f}, {9.5f, 9.6f, 0.2f}, Color{0.14f, 0.18f, 0.32f},
                  &content->transform());
    const Offer offers[] = {
        {"Recommend", "RATE US", "+2000 coins, every time", frontend::kGreen, 0.12f},
        {"Share", "SHARE", "+2000 coins, once", frontend::kBlue, 0.12f},
        {"invite", "INVITE FRIENDS", "+5000 coins, once", frontend::kPurple, 0.085f},
    };
    // Offers are 2.5 apart, at 6.9, 4.4 and 1.9 above the content's origin. Each payout line is
    // centred 1.0 below its button's centre; the 1.3 high button ends at 0.65, so the line clears
    // it.
    float y = 6.9f;
    int order = 0;
    for (const Offer& o : offers) {
        Button3D({.name = o.name,
                  .label = o.title,
                  .position = {0, y, 0},
                  .size = {6.4f, 1.3f, 0.3f},
                  .face = o.face,
                  .labelSize = o.labelSize,
                  .focusOrder = order++,
                  .parent = &content->transform()});
        Label3D(std::string(o.name) + "Payout", o.payout, {0, y - 1.0f, -0.1f}, 0.06f,
                frontend::kGold, &content->transform());
        y -= 2.5f;
    }
    return content;
}

}  // namespace

void BuildStoreScene() {
    frontend::CameraAndLight({0, 0.6f, -11}, Color{0.08f, 0.10f, 0.20f});
    // Above the offers' board at rest, clear of the back button.
    Label3D("StoreTitle", "COIN STORE", {0, 4.45f, -1}, 0.14f, frontend::kGold);
    // Rays rising from behind the offers' board, a coin spinning at either end of the title.
    frontend::Rays("StoreRays", {0, 4.45f, 1.f}, 1.8f, frontend::kGold);
    // The two coins mirror each other: opposite sides of the title, equal speeds, opposite
    // directions.
    frontend::SpinningCoin("StoreCoinLeft", {-3.3f, 4.45f, -1.1f}, 0.6f, 120.f);
    frontend::SpinningCoin("StoreCoinRight", {3.3f, 4.45f, -1.1f}, 0.6f, -120.f);

    GameObject* page = GameObject::Create("StorePage");
    page->AddComponent<storeTween>();
    page->AddComponent<StoreDrag>()->dragObj = Content();

    // It has no parent, so it does not scroll with the offers. Focus order 10 puts it after the
    // offers, which use 0 to 2.
    GameObject* back = Button3D({.name = "StoreBack",
                                 .label = "BACK",
                                 .position = {-5.6f, 4.45f, -1},
                                 .size = {2.0f, 0.8f, 0.3f},
                                 .face = frontend::kRed,
                                 .labelSize = 0.1f,
                                 .focusOrder = 10,
                                 .backKey = true,
                                 .icon = media::Pic::GlyphBack});
    back->AddComponent<HomeOnDown>();

    frontend::EnsureEventManager();
    GameObject* canvas = frontend::PageCanvas("StoreCanvas");
    // Anchor {1, 1} is also the pivot, so the text's top right corner sits 30 left of and 20 below
    // the screen's corner. It starts empty and is left to CoinsLabel.
    engine::Text* coins = frontend::UiText(canvas, "StoreCoins", "",
                                           {.anchor = {1, 1}, .pos = {-30, -20}, .size = {360, 50}},
                                           frontend::kFontBody, frontend::kGold);
    coins->gameObject().AddComponent<CoinsLabel>()->prefix = "COINS  ";
}

void RegisterStoreScene(engine::SceneManager& scenes) {
    scenes.Register("StorePage", kStorePage, BuildStoreScene);
}

}  // namespace scenes
