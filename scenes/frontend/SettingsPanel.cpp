#include "scenes/frontend/SettingsPanel.h"

#include <string>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "frontend/HiddenWhileOpen.h"
#include "frontend/MenuPage.h"
#include "frontend/SettingButton.h"
#include "frontend/mute.h"
#include "scenes/frontend/Widgets.h"

namespace scenes::frontend {

namespace {

using engine::Color;
using engine::GameObject;
using Kind = ::frontend::SettingButton::Kind;

// The board, in the panel's own units: the panel stands a little below the screen's middle, so
// the board reaches higher above its origin than below it.
constexpr float kBoardWidth = 7.2f, kBoardTop = 3.55f, kBoardBottom = -2.15f;
constexpr float kFront = -0.15f;     // the buttons stand this far in front of the board
constexpr float kShownScale = 0.5f;  // the page shows the sound and more-games buttons at this

struct Row {
    float y, width, height, labelSize;
    Color face;
};

// A row of setting buttons, evenly spaced and centred; each steps its setting and shows it.
void SettingRow(GameObject* pop, const Row& row,
                const std::vector<std::pair<const char*, Kind>>& items, int& order) {
    const float gap = 0.3f;
    const float span = items.size() * row.width + (items.size() - 1) * gap;
    float x = -span * 0.5f + row.width * 0.5f;
    for (const auto& [name, kind] : items) {
        GameObject* button = Button3D({.name = name,
                                       .label = " ",
                                       .position = {x, row.y, kFront},
                                       .size = {row.width, row.height, 0.2f},
                                       .face = row.face,
                                       .labelSize = row.labelSize,
                                       .focusOrder = order++,
                                       .parent = &pop->transform()});
        auto* setting = button->AddComponent<::frontend::SettingButton>();
        setting->kind = kind;
        setting->label = std::string(name) + "Label";
        x += row.width + gap;
    }
}

// The sound toggle and the more-games link, built at twice the size the page shows them at.
void SoundRow(MenuPage& page, GameObject* pop) {
    const float grow = 1.f / kShownScale;
    page.audioBtn = Button3D({.name = "mute",
                              .label = "SOUND ON",
                              .position = {-1.75f, 2.05f, kFront},
                              .size = {3.2f * grow, 0.7f * grow, 0.2f},
                              .face = kBlue,
                              .labelSize = 0.04f * grow,
                              .focusOrder = 20,
                              .parent = &pop->transform()});
    // The mute button first: a press reaches it before the caption and mix that follow it.
    page.audioBtn->AddComponent<mute>();
    auto* muteButton = page.audioBtn->AddComponent<::frontend::SettingButton>();
    muteButton->kind = Kind::Mute;
    muteButton->label = "muteLabel";
    page.MgBtn = Button3D({.name = "MG",
                           .label = "MORE GAMES",
                           .position = {1.75f, 2.05f, kFront},
                           .size = {3.2f * grow, 0.7f * grow, 0.2f},
                           .face = kOrange,
                           .labelSize = 0.04f * grow,
                           .focusOrder = 21,
                           .parent = &pop->transform()});
}

// The advert consent and the follow strip.
void LinkRow(GameObject* pop, int& order) {
    const std::pair<const char*, const char*> links[] = {{"Adverts", "ADVERTS"},
                                                         {"Follow", "FOLLOW"}};
    float x = -1.75f;
    for (const auto& [name, label] : links) {
        Button3D({.name = name,
                  .label = label,
                  .position = {x, 1.15f, kFront},
                  .size = {3.2f, 0.6f, 0.2f},
                  .face = kPurple,
                  .labelSize = 0.034f,
                  .focusOrder = order++,
                  .parent = &pop->transform()});
        x += 3.5f;
    }
}

}  // namespace

void SettingsPanel(MenuPage& page, float buttonPlane) {
    GameObject* patch = Box("settingsPatch", {0, 0.6f, buttonPlane - 0.4f}, {30, 14, 0.05f},
                            Color{0.02f, 0.03f, 0.08f, 0.7f});
    patch->SetActive(false);
    page.settingsPatch = patch;

    GameObject* pop = GameObject::Create("SettingsPop");
    pop->transform().setPosition({0, MenuPage::kSettingsAway, buttonPlane - 0.6f});
    const float boardHeight = kBoardTop - kBoardBottom,
                boardMiddle = (kBoardTop + kBoardBottom) / 2;
    auto* blocker = pop->AddComponent<engine::BoxCollider>();  // blocks taps behind
    blocker->setCenter({0, boardMiddle, 0});
    blocker->setSize({kBoardWidth, boardHeight, 0.1f});
    Box("SettingsBoard", {0, boardMiddle, 0}, {kBoardWidth, boardHeight, 0.1f},
        Color{0.14f, 0.20f, 0.36f}, &pop->transform());
    Label3D("SettingsTitle", "SETTINGS", {0, 2.98f, -0.1f}, 0.085f, kGold, &pop->transform());

    SoundRow(page, pop);
    int order = 22;
    LinkRow(pop, order);
    SettingRow(
        pop, {0.25f, 2.1f, 0.68f, 0.028f, kPurple},
        {{"MusicVol", Kind::Music}, {"SfxVol", Kind::Effects}, {"Fullscreen", Kind::Fullscreen}},
        order);
    // The accessibility choices, a row of their own under the sound settings.
    SettingRow(pop, {-0.68f, 2.1f, 0.68f, 0.026f, kBlue},
               {{"ReducedMotion", Kind::ReducedMotion},
                {"Palette", Kind::Palette},
                {"TextSize", Kind::TextSize}},
               order);
    // The keys of the four swipes (besides the arrows): a press waits for the key to bind.
    SettingRow(pop, {-1.6f, 1.45f, 0.6f, 0.024f, kGreen},
               {{"KeyLeft", Kind::SwipeLeft},
                {"KeyRight", Kind::SwipeRight},
                {"KeyUp", Kind::SwipeUp},
                {"KeyDown", Kind::SwipeDown}},
               order);
    Button3D({.name = "sttingClose",
              .label = "X",
              .position = {kBoardWidth * 0.5f - 0.5f, kBoardTop - 0.5f, kFront},
              .size = {0.65f, 0.65f, 0.2f},
              .face = kRed,
              .labelSize = 0.1f,
              .focusOrder = 40,
              .backKey = true,
              .parent = &pop->transform()});
    pop->AddComponent<::frontend::HiddenWhileOpen>();
    pop->SetActive(false);
    page.SettingsPop = pop;
}

void HideOverSettings(MenuPage& page, const std::vector<GameObject*>& widgets) {
    if (!page.SettingsPop) return;
    auto* hider = page.SettingsPop->GetComponent<::frontend::HiddenWhileOpen>();
    if (!hider) return;
    for (GameObject* w : widgets)
        if (w) hider->hidden.emplace_back(w);
}

}  // namespace scenes::frontend
