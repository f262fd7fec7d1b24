/*
 * Builds the page where the player browses, buys and picks a character. The figures stand in a row
 * along negative z, and a rig with the camera on it frames one of them at a time. One
 * characterSelTween component on the rig is the page's logic: the code here fills its lists and
 * object fields, and the buttons send it their names through ButtonClick. Since it finds its parts
 * through those fields, the component has to be created before the row and the canvas are built.
 * Prices, names and figures are matched by their index in the row.
 */
#include "scenes/frontend/CharacterSelectionScene.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/charSelectLoader.h"
#include "frontend/characterSelTween.h"
#include "scenes/SceneIndex.h"
#include "scenes/frontend/Widgets.h"
#include "scenes/media/SoundEffects.h"
#include "scenes/run/Characters.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using frontend::UiButton;
using frontend::UiPlace;
using frontend::UiText;

// The page frames a character from 3 ahead of it (the rig) and the camera sits kCameraAhead in
// front of the rig. The characters already browsed past stay shown, kSpacing each further toward
// the camera: the spacing must exceed the camera's distance, or the last one passed stands just
// before the lens and fills the view.
constexpr float kCameraAhead = 4.2f;
constexpr float kSpacing = 10.f;  // between two characters along the row
// The camera stands 3 + 4.2 = 7.2 in front of the figure it shows, and the last one passed is 10
// in front of it, so 2.8 behind the lens. The 2 in the check is a margin for the figure's own
// depth.
static_assert(kSpacing > 3 + kCameraAhead + 2, "a passed character would stand before the lens");

// Makes a 4 by 4 picture of one colour, always opaque: the alpha of `c` is ignored. The channels
// must lie within 0..1, since they are scaled to a byte without clamping; 0.5 becomes 127.
std::shared_ptr<engine::Sprite> Solid(Color c) {
    std::vector<std::uint8_t> px(4 * 4 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(c.r * 255);
        px[i + 1] = static_cast<std::uint8_t>(c.g * 255);
        px[i + 2] = static_cast<std::uint8_t>(c.b * 255);
        px[i + 3] = 255;
    }
    return engine::Sprite::Create(engine::Texture::FromPixels(4, 4, std::move(px)));
}

constexpr float kPedestalTop = 0.3f;
constexpr float kFigureScale = 1.15f;  // the tallest, with its hat, clears the price line

// Builds the row and fills the page's three lists in step, so that entry i in each of them belongs
// to character number i + 1.
void Stage(characterSelTween& page) {
    // The z of the last character, zero or negative: 11 characters would give -100. The floor then
    // runs from -130 to 30, which is 30 past either end of the row, and the backdrop stands at its
    // far edge.
    const float rowEnd = -kSpacing * (scenes::run::kCharacterCount - 1);
    frontend::Box("Floor", {0, -0.05f, rowEnd / 2}, {30, 0.1f, -rowEnd + 60},
                  Color{0.20f, 0.24f, 0.36f});
    frontend::Box("Backdrop", {0, 10, rowEnd - 30}, {200, 60, 1}, Color{0.10f, 0.14f, 0.28f});
    for (int i = 0; i < scenes::run::kCharacterCount; ++i) {
        const float z = -kSpacing * i;
        frontend::Box("Pedestal", {0, kPedestalTop / 2, z}, {1.8f, kPedestalTop, 1.8f},
                      Color{0.85f, 0.72f, 0.30f});
        // The figure's holder stands at its soles: on the pedestal's top.
        GameObject* model = run::BuildShowcaseFigure(i + 1, false);
        model->transform().setPosition({0, kPedestalTop, z});
        model->transform().setLocalScale({kFigureScale, kFigureScale, kFigureScale});
        // Just the first figure is shown at the start; the others exist already but stay inactive.
        model->SetActive(i == 0);
        page.MainChars.emplace_back(model);
        // The price table counts from 0 and needs an entry for each character, whereas the figure
        // and name functions take numbers from 1.
        page.priceArray.push_back(kCharacterPrices[static_cast<std::size_t>(i)]);
        page.charNamesArray.push_back(run::CharacterName(i + 1));
    }
}

// Makes the object that carries the page and, as its child, the camera. Moving the rig along the
// row therefore moves the view, while the light stays outside it and keeps its direction.
GameObject* Rig() {
    GameObject* rig = GameObject::Create("CharacterSelPage");
    rig->transform().setPosition({0, 0, 3});
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetParent(&rig->transform(), false);
    cam->transform().setLocalPosition({0, 2.4f, kCameraAhead});
    // The half turn makes the camera look back along negative z, at the row. Tilted down by 6
    // degrees from a height of 2.4, it aims about 1.6 above the floor at the figure 7.2 away.
    cam->transform().setLocalEulerAngles({6, 180, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 55;
    // The same colour as the backdrop, so the backdrop's edges do not show against the background.
    camera->backgroundColor = Color{0.10f, 0.14f, 0.28f};
    GameObject* light = GameObject::Create("Directional light");
    light->transform().setEulerAngles({35, 160, 0});
    light->AddComponent<engine::Light>()->intensity = 1.15f;
    return rig;
}

// Every canvas button reports its name to the page.
void Wire(engine::Button* button, characterSelTween* page, const std::string& name) {
    engine::Ref<characterSelTween> target = page;
    // The name is copied into the listener because callers pass temporaries that are gone by the
    // time of a click. The page is tested at each click, so one that comes after it is destroyed
    // does nothing.
    button->onClick.AddListener([target, name] {
        if (target) target->ButtonClick(name);
    });
}

void Canvas(characterSelTween& page) {
    GameObject* canvas = frontend::PageCanvas("CharacterCanvas");
    // Anchors are fractions of the parent, from 0, 0 at the bottom left to 1, 1 at the top right.
    // Offsets run right and up, so parts held at the right or top edge take negative ones, like
    // -40 and -14 for the coin total.
    auto place = [](float ax, float ay, float x, float y, float w, float h) {
        return UiPlace{.anchor = {ax, ay}, .pos = {x, y}, .size = {w, h}};
    };
    frontend::UiPanel(canvas, "TopBar", place(0.5f, 1, 0, 0, 1280, 96), Color{0, 0, 0, 0.35f});
    page.charNames = &UiText(canvas, "charNames", "", place(0.5f, 1, 0, -14, 600, 70),
                             frontend::kFontTitle, frontend::kGold)
                          ->gameObject();
    page.prices =
        &UiText(canvas, "prices", "", place(0.5f, 1, 0, -100, 400, 50), frontend::kFontButton)
             ->gameObject();
    page.TotalCoins = &UiText(canvas, "TotalCoins", "0", place(1, 1, -40, -14, 240, 40),
                              frontend::kFontBody, frontend::kGold)
                           ->gameObject();
    page.TotalKeys = &UiText(canvas, "TotalKeys", "0", place(1, 1, -40, -54, 240, 36),
                             frontend::kFontBody, Color{0.6f, 0.85f, 1.f})
                          ->gameObject();
    UiText(canvas, "CoinsLabel", "COINS", place(1, 1, -250, -14, 120, 40), frontend::kFontSmall);
    UiText(canvas, "KeysLabel", "KEYS", place(1, 1, -250, -54, 120, 36), frontend::kFontSmall);

    struct Def {
        const char* name;
        const char* label;
        UiPlace at;
        Color face;
        int order;
        bool back;
        std::optional<media::Pic> glyph{};
    };
    // An empty holder for the buy and play buttons, which have the same size and place. Moving or
    // hiding the holder acts on both at once.
    GameObject* playBtn = GameObject::Create("playBtn");
    playBtn->transform().SetParent(&canvas->transform(), false);
    auto* group = playBtn->AddComponent<engine::RectTransform>();
    group->SetAnchor({0.5f, 0});
    group->pivot = {0.5f, 0};
    group->sizeDelta = {320, 100};
    // The pivot is on the holder's lower edge, so that edge sits 40 above the bottom of the
    // screen.
    group->setAnchoredPosition({0, 40});
    page.playBtn = playBtn;

    engine::Button* buy = UiButton(playBtn, "playOrBuys", "BUY", place(0.5f, 0.5f, 0, 0, 320, 100),
                                   frontend::kOrange, 2);
    page.playOrBuy = &buy->gameObject();
    // The page keeps both faces, so the button can change between buying and playing by swapping
    // its sprite; it starts out as the buy button.
    page.buyTexture = Solid(frontend::kOrange);
    page.playTexture = Solid(frontend::kGreen);
    buy->gameObject().GetComponent<engine::Image>()->sprite = page.buyTexture;
    Wire(buy, &page, "playOrBuys");
    engine::Button* newPlay = UiButton(playBtn, "newplayBtn", "PLAY",
                                       place(0.5f, 0.5f, 0, 0, 320, 100), frontend::kGreen, 2);
    page.newplayBtn = &newPlay->gameObject();
    frontend::UiIcon(newPlay, media::Pic::GlyphPlay);
    Wire(newPlay, &page, "playOrBuys");  // the play picture of the same action

    // The names are also what ButtonClick receives, so they must match what the page expects
    // there. The order numbers skip 2, which the buy and play buttons have, so those come between
    // previous and next.
    const Def defs[] = {
        {"prevBtn", "<", place(0, 0.5f, 40, 0, 110, 110), frontend::kBlue, 1, false,
         media::Pic::GlyphBack},
        {"nextBtn", ">", place(1, 0.5f, -40, 0, 110, 110), frontend::kBlue, 3, false,
         media::Pic::GlyphBack},
        {"StoreButton", "STORE", place(1, 0, -40, 40, 220, 80), frontend::kPurple, 4, false,
         media::Pic::GlyphBag},
        {"backBbtn", "MODES", place(0, 0, 40, 40, 220, 80), Color{0.4f, 0.4f, 0.46f}, 5, false},
        {"home", "HOME", place(0, 1, 30, -14, 160, 66), frontend::kRed, 6, true,
         media::Pic::GlyphHome},
    };
    for (const Def& d : defs) {
        engine::Button* b = UiButton(canvas, d.name, d.label, d.at, d.face, d.order, d.back);
        Wire(b, &page, d.name);
        page.allElements.emplace_back(&b->gameObject());
        if (std::string(d.name) == "prevBtn") page.prevButton = &b->gameObject();
        if (std::string(d.name) == "nextBtn") page.nextButton = &b->gameObject();
        // Both arrows use the same back glyph, and the last flag, true for ">" alone, tells them
        // apart. An entry without a glyph, like MODES, keeps just its label.
        if (d.glyph)
            frontend::UiIcon(b, *d.glyph, d.label[0] == '<' || d.label[0] == '>',
                             d.label[0] == '>');
    }
    // The holder goes into the list in place of its two buttons, so what the page does to its
    // elements reaches them through their parent.
    page.allElements.emplace_back(playBtn);

    // The info box: its first child slides down into view and away again.
    GameObject* info = GameObject::Create("InfoBox");
    info->transform().SetParent(&canvas->transform(), false);
    auto* infoRect = info->AddComponent<engine::RectTransform>();
    infoRect->SetAnchor({0.5f, 1});
    infoRect->sizeDelta = {10, 10};
    // The box hangs at the top edge of the screen, and the slide's centre is 160 above it. With
    // half its height of 110 taken off, its lower edge is still 105 out of view until it slides
    // down.
    engine::Image* slide = frontend::UiPanel(info, "InfoSlide", place(0.5f, 0.5f, 0, 160, 640, 110),
                                             Color{0.08f, 0.10f, 0.20f, 0.94f});
    page.charUnlockedTxt =
        &UiText(&slide->gameObject(), "charUnlockedTxt", "", place(0.5f, 0.5f, 0, 0, 620, 100),
                frontend::kFontHeading, Color::White())
             ->gameObject();
    info->SetActive(false);
    page.InfoBox = info;

    engine::Image* spinner =
        frontend::UiRing(canvas, "charLoader", place(0.5f, 0.5f, 0, 0, 160, 160), frontend::kGold);
    // The missing 0.3 leaves a gap of 108 degrees; a full ring would look still even while
    // turning.
    spinner->fillAmount = 0.7f;
    spinner->gameObject().AddComponent<charSelectLoader>();
    page.charLoader = &spinner->gameObject();
    page.loadImage = &frontend::UiRing(canvas, "loadImage", place(0.5f, 0.5f, 0, 0, 220, 220),
                                       Color{1, 1, 1, 0.85f})
                          ->gameObject();
}

}  // namespace

// Creates the rig first, because the page component sits on it, and then lets the row and the
// canvas write into that component.
void BuildCharacterSelectionScene() {
    GameObject* rig = Rig();
    auto* page = rig->AddComponent<characterSelTween>();
    page->BtnSound = media::ButtonClickSound();
    page->swipeCharSound = media::SwipeSound();
    page->UnlockSound = media::UnlockSound();
    Stage(*page);
    Canvas(*page);
}

void RegisterCharacterSelectionScene(engine::SceneManager& scenes) {
    scenes.Register("characterSelection", kCharacterSelection, BuildCharacterSelectionScene);
}

}  // namespace scenes
