#include "scenes/missions/TryAgainScene.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/interaction/Focusable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "frontend/MenuPage.h"
#include "frontend/RotateAa.h"
#include "frontend/TweenLoop.h"
#include "missions/SaveReplayButton.h"
#include "missions/levelFail.h"
#include "scenes/PageKit.h"
#include "scenes/SceneIndex.h"
#include "scenes/frontend/Decor.h"
#include "scenes/media/Pictures.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

const Color kNight{0.06f, 0.09f, 0.2f};
const Color kCard{0.13f, 0.2f, 0.42f};
const Color kGold{1.f, 0.84f, 0.25f};
const Color kPale{0.78f, 0.85f, 1.f};

// One line of the card: a caption on the left, its value on the right; returns the value text.
GameObject* StatRow(GameObject* card, const char* name, const char* caption, float y,
                    media::Pic icon) {
    GameObject* row = GameObject::Create(std::string(name) + "Row");
    row->transform().SetParent(&card->transform(), false);
    row->transform().setLocalPosition({0, y, 0});
    GameObject* picture =
        page::Sprite(std::string(name) + "Icon", icon, {-4.6f, 0, -0.05f}, 1.0f, &row->transform());
    if (icon == media::Pic::Coin) picture->AddComponent<RotateAa>()->speed = 120.f;  // it spins
    GameObject* text = page::Text(std::string(name) + "Caption", caption, {-3.7f, 0, -0.05f}, 0.12f,
                                  kPale, &row->transform());
    text->GetComponent<engine::TextMesh>()->anchor = engine::TextAnchor::MiddleLeft;
    return page::Text(name, "0", {3.0f, 0, -0.05f}, 0.16f, Color::White(), &row->transform());
}

// The way back into a run beats gently. The button's face, rim and label move onto a holder that
// pulses, so the page's entry tween (which scales the button itself in from nothing) and the
// pulse never drive the same scale.
void Pulse(GameObject& button) {
    GameObject* holder = GameObject::Create(button.name + "Pulse");
    holder->transform().SetParent(&button.transform(), false);
    const std::vector<engine::Transform*> parts = button.transform().children();
    for (engine::Transform* part : parts)
        if (part != &holder->transform()) part->SetParent(&holder->transform(), false);
    holder->AddComponent<TweenLoop>()->Val = 1.06f;
}

}  // namespace

void BuildTryAgainScene() {
    page::CameraAndLight(kNight);
    // bg1: the page's backdrop, faded in on arrival.
    GameObject* bg = page::Box("bg1", {0, 0, 6}, {40, 24, 0.1f}, kNight, nullptr, false);

    // The page ends races too (race mode): "Play Again" then races again.
    GameObject* title = page::Text("Title", MenuPage::isSinglePlayer ? "RUN OVER" : "RACE OVER",
                                   {0, 4.9f, 0}, 0.24f, kGold);
    // Rays turning behind the title and the card; they come in with the title.
    scenes::frontend::Rays("TitleRays", {0, 0, 1.4f}, 2.2f, kGold, &title->transform());
    GameObject* card =
        page::Box("Card", {0, 1.3f, 1.f}, {11.5f, 4.9f, 0.2f}, kCard, nullptr, false);
    // The rows hang from an unscaled holder at the card's place, so the text keeps its size.
    GameObject* rows = GameObject::Create("Stats");
    rows->transform().setPosition({0, 1.3f, 0.8f});
    auto* page = GameObject::Create("TryAgainPage")->AddComponent<levelFail>();
    page->highTxt = StatRow(rows, "highTxt", "BEST", 1.6f, media::Pic::Star);
    page->Distance = StatRow(rows, "Distance", "DISTANCE", 0.f, media::Pic::ArrowUp);
    page->Coins = StatRow(rows, "Coins", "COINS", -1.6f, media::Pic::Coin);

    // The action buttons: entry 0 and 2 in a single-player run, entry 2 and 1 in missions.
    GameObject* chars = page::Button("CharSelection", "Characters", {-3.4f, -2.75f, 0},
                                     {6, 1.6f, 0.6f}, Color{0.25f, 0.5f, 0.95f});
    GameObject* missions = page::Button("missions", "Missions", {3.4f, -2.75f, 0}, {6, 1.6f, 0.6f},
                                        Color{0.85f, 0.45f, 0.15f});
    GameObject* replay = page::Button("replay", "Play Again", {0, -2.75f, 0}, {6, 1.6f, 0.6f},
                                      Color{0.2f, 0.7f, 0.3f});
    page->Buttons = {chars, missions, replay};
    Pulse(*replay);

    const float rowY = -4.6f;
    auto round = [rowY](const char* name, media::Pic pic, float x, const char* caption) {
        GameObject* button = page::RoundButton(name, pic, {x, rowY, 0}, 1.2f);
        page::Text(std::string(name) + "Caption", caption, {0, -0.95f, -0.3f}, 0.06f, kPale,
                   &button->transform());
        return button;
    };
    GameObject* home = round("home", media::Pic::Home, -6.4f, "Menu");
    home->GetComponent<engine::Focusable>()->backKey = true;  // Escape and the pad's B go home
    GameObject* mode = round("Mode", media::Pic::Play, -3.2f, "Game Mode");
    GameObject* more = round("mg", media::Pic::Star, 0.f, "More Games");
    GameObject* share = round("fbSHARE", media::Pic::Video, 3.2f, "Share");
    GameObject* save = round("saveReplay", media::Pic::Replay, 6.4f, "Save Replay");
    save->AddComponent<missions::SaveReplayButton>();

    // A catch-all behind the page, hidden on arrival.
    GameObject* back = GameObject::Create("BackHitt");
    back->transform().setPosition({0, 0, 5});
    back->AddComponent<engine::BoxCollider>()->setSize({40, 24, 0.1f});
    page->BackHitt = back;
    page->bg1 = bg;
    page->allElements = {title, card, rows, chars, missions, replay, home, mode, more, share, save};

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* ring = engine::ui::Picture("loadImage", canvas, {1, 0}, {-70, 70}, {90, 90},
                                           media::Picture(media::Pic::Ring), kGold);
    auto* fill = ring->GetComponent<engine::Image>();
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Radial360;
    fill->fillAmount = 0.f;
    fill->raycastTarget = false;
    page->loadImage = fill;
}

void RegisterTryAgainScene(engine::SceneManager& scenes) {
    scenes.Register("TryAgain", kTryAgain, BuildTryAgainScene);
}

}  // namespace scenes
