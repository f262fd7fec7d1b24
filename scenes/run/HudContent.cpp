/*
 * Builds the run's HUD as one tree under a canvas and hands the pieces that change during a run to
 * the components that use them. BuildHud makes the root and its Gui_PlayArea first, because the
 * helpers then fill that component's fields with the texts, icons, popups and sounds they create.
 * Presses go the other way: a button passes its own object name to OnButton, of Gui_PlayArea for
 * the popups and of pauseScreen for the pause panel. The tutorial's arrows, caption and probe go
 * to a HelpController on the same root, and are built on request.
 */
#include "scenes/run/HudContent.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/interaction/FocusTrap.h"
#include "engine/interaction/Focusable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "run/Gui_PlayArea.h"
#include "run/HelpController.h"
#include "run/HelpTriggerScript.h"
#include "run/Layers.h"
#include "run/pauseScreen.h"
#include "scenes/frontend/Widgets.h"
#include "scenes/media/MusicLoops.h"
#include "scenes/media/Pictures.h"
#include "scenes/media/SoundEffects.h"
#include "scenes/run/Build.h"

namespace scenes::run {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using media::Pic;
namespace ui = engine::ui;

const Color kPanel{0.08f, 0.12f, 0.3f, 0.94f};
const Color kGold{1.f, 0.84f, 0.25f, 1};
const Color kPale{0.78f, 0.85f, 1.f, 1};
const Color kShade{0, 0, 0, 0.4f};

// A HUD box in the pages' rounded panel shape.
GameObject* RoundBox(const std::string& name, GameObject* parent, engine::Vector2 anchor,
                     engine::Vector2 pos, engine::Vector2 size, Color color) {
    GameObject* box = ui::Box(name, parent, anchor, pos, size, color);
    scenes::frontend::RoundCorners(box->GetComponent<engine::Image>());
    return box;
}

// A panel button: a coloured face with a picture and a caption; a click hands `name` to `onClick`.
template <class OnClick>
GameObject* PanelButton(const std::string& name, GameObject* parent, engine::Vector2 pos,
                        engine::Vector2 size, Color face, Pic icon, const std::string& caption,
                        OnClick onClick) {
    // The layout follows from the height: a 270 by 76 button gets a picture 60 square, placed 44
    // in from the left edge, and a caption box 194 wide, moved 30.4 to the right to make room for
    // it.
    GameObject* button = RoundBox(name, parent, {0.5f, 0.5f}, pos, size, face);
    ui::Picture(name + "Icon", button, {0, 0.5f}, {size.y * 0.5f + 6, 0},
                {size.y - 16, size.y - 16}, media::Picture(icon))
        ->GetComponent<engine::Image>()
        ->raycastTarget = false;
    ui::Label(name + "Label", button, {0.5f, 0.5f}, {size.y * 0.4f, 0}, {size.x - size.y, size.y},
              caption, 30);
    // The listener keeps its own copy of the name, since the reference may be gone by the time of
    // a click. The name is the whole message, so renaming a button changes what its handler
    // receives.
    button->AddComponent<engine::Button>()->onClick.AddListener([onClick, name] { onClick(name); });
    return button;
}

void BuildReadOuts(GameObject* root, Gui_PlayArea& hud) {
    RoundBox("CoinsBack", root, {0, 1}, {140, -44}, {240, 60}, kShade);
    ui::Picture("CoinIcon", root, {0, 1}, {50, -44}, {46, 46}, media::Picture(Pic::Coin));
    hud.coinsTxt =
        ui::Label("CoinsText", root, {0, 1}, {84, -22}, {180, 44}, "0", 36, TextAnchor::UpperLeft);
    RoundBox("DistanceBack", root, {1, 1}, {-140, -44}, {240, 60}, kShade);
    ui::Picture("DistanceIcon", root, {1, 1}, {-230, -44}, {40, 40}, media::Picture(Pic::ArrowUp));
    hud.distanceTxt = ui::Label("DistanceText", root, {1, 1}, {-40, -22}, {180, 44}, "0", 36,
                                TextAnchor::UpperRight);

    // The three icons stand 62 apart and are 54 wide, which leaves gaps of 8.
    hud.shieldIcon =
        ui::Picture("ShieldIcon", root, {0, 1}, {50, -112}, {54, 54}, media::Picture(Pic::Shield));
    hud.boosterIcon = ui::Picture("BoosterIcon", root, {0, 1}, {112, -112}, {54, 54},
                                  media::Picture(Pic::Booster));
    hud.CDoubleIcon = ui::Picture("CDoubleIcon", root, {0, 1}, {174, -112}, {54, 54},
                                  media::Picture(Pic::Doubler));
    for (auto* icon : {hud.shieldIcon.get(), hud.boosterIcon.get(), hud.CDoubleIcon.get()})
        icon->SetActive(false);
    // The pivot is on the bar's left edge, 150 left of centre, so the full 300 is centred and a
    // change of the x scale moves the right end alone: at 0.5 the bar runs from -150 to 0. It
    // starts at scale 0, which is empty.
    GameObject* bar = ui::Node("BoosterBar", root, {0.5f, 1}, {0, 0.5f}, {-150, -150}, {300, 12});
    bar->AddComponent<engine::Image>()->setColor({1.f, 0.6f, 0.15f, 0.95f});
    bar->transform().setLocalScale({0, 1, 1});
    hud.boosterBar = bar;

    GameObject* wait = ui::Label("WaitText", root, {0.5f, 0.5f}, {0, 60}, {600, 140}, "", 110,
                                 TextAnchor::MiddleCenter, kGold);
    wait->SetActive(false);
    hud.waitText = wait;
}

// The start popup: a free key for a video, or on without it. Keys and the pad walk its two
// buttons; the back key is "No thanks".
template <class Press>
void BuildStartKeysPop(GameObject* root, Gui_PlayArea& hud, Press press) {
    GameObject* pop = RoundBox("StartKeysPop", root, {0.5f, 0.5f}, {0, 0}, {600, 360}, kPanel);
    ui::Label("StartKeysTitle", pop, {0.5f, 1}, {0, -26}, {560, 60}, "FREE KEY!", 50,
              TextAnchor::UpperCenter, kGold);
    ui::Picture("StartKeysIcon", pop, {0.5f, 1}, {0, -130}, {110, 110}, media::Picture(Pic::Key),
                kGold)
        ->GetComponent<engine::Image>()
        ->raycastTarget = false;
    ui::Label("StartKeysDesc", pop, {0.5f, 1}, {0, -196}, {560, 44},
              "Watch a video, start with a key", 28, TextAnchor::MiddleCenter, kPale);
    GameObject* watch = PanelButton("rewardKey", pop, {-145, -120}, {270, 76},
                                    Color{0.75f, 0.25f, 0.7f}, Pic::Video, "Watch", press);
    GameObject* skip = PanelButton("closeStartPop", pop, {145, -120}, {270, 76},
                                   Color{0.3f, 0.36f, 0.5f}, Pic::Play, "No thanks", press);
    watch->AddComponent<engine::Focusable>()->order = 0;
    auto* back = skip->AddComponent<engine::Focusable>();
    back->order = 1;
    back->backKey = true;
    pop->AddComponent<engine::FocusTrap>();
    pop->SetActive(false);
    hud.StartKeysPop = pop;
}

// Builds the revive popup, then the start popup, which shares its press handler. Both are left
// hidden and stored in the HUD, to be switched on when needed.
void BuildReviveOffer(GameObject* root, Gui_PlayArea& hud) {
    engine::Ref<Gui_PlayArea> ref = &hud;
    auto press = [ref](const std::string& name) {
        if (ref) ref->OnButton(name);
    };
    GameObject* offer = RoundBox("LifesPop", root, {0.5f, 0.5f}, {0, -10}, {560, 380}, kPanel);
    ui::Label("Title", offer, {0.5f, 1}, {0, -28}, {520, 60}, "SAVE ME!", 50,
              TextAnchor::UpperCenter, kGold);
    // The countdown in a ring.
    ui::Picture("Ring", offer, {0.5f, 1}, {0, -150}, {120, 120}, media::Picture(Pic::Ring), kGold);
    hud.keysTimeTxt = ui::Label("keysTimeTxt", offer, {0.5f, 1}, {0, -150}, {120, 120}, "5", 60,
                                TextAnchor::MiddleCenter);
    // The centre pivot puts the middle of the countdown 150 below the popup's top edge, the same
    // offset the ring is given, so the number sits inside it.
    hud.keysTimeTxt->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    // The keys button shows the price beside its key: the HUD writes it into the label.
    GameObject* keysButton =
        PanelButton("savemeFunBtn", offer, {-Gui_PlayArea::kReviveButtonOffset, -120}, {250, 76},
                    Color{0.1f, 0.5f, 0.58f}, Pic::Key, "1", press);
    // PanelButton names its caption after the button with "Label" added, and this lookup depends
    // on that. If the two stop matching, Needkeystxt stays unset and the price has no label to go
    // to.
    if (engine::Transform* label = keysButton->transform().Find("savemeFunBtnLabel"))
        hud.Needkeystxt = &label->gameObject();
    hud.keysButton = keysButton;
    hud.videoButton = PanelButton("wachVideoKeys", offer, {Gui_PlayArea::kReviveButtonOffset, -120},
                                  {250, 76}, Color{0.75f, 0.25f, 0.7f}, Pic::Video, "Watch", press);
    offer->SetActive(false);
    hud.LifesPop = offer;

    BuildStartKeysPop(root, hud, press);
}

// Presses here go to the pauseScreen component on the cover itself. The buttons are 80 high and
// 100 apart, leaving gaps of 20; the lowest ends at -200, 10 inside the 420 high panel.
void BuildPauseScreen(GameObject* root) {
    GameObject* screen = ui::Cover("pauseScreen", root, {0.02f, 0.04f, 0.12f, 0.7f});
    auto* pause = screen->AddComponent<pauseScreen>();
    engine::Ref<pauseScreen> ref = pause;
    auto press = [ref](const std::string& name) {
        if (ref) ref->OnButton(name);
    };
    GameObject* panel = RoundBox("PausePanel", screen, {0.5f, 0.5f}, {0, 0}, {520, 420}, kPanel);
    ui::Label("Title", panel, {0.5f, 1}, {0, -30}, {480, 70}, "PAUSED", 56, TextAnchor::UpperCenter,
              kGold);
    PanelButton("closebutton", panel, {0, 40}, {380, 80}, Color{0.2f, 0.68f, 0.32f}, Pic::Play,
                "Continue", press);
    PanelButton("reset", panel, {0, -60}, {380, 80}, Color{0.9f, 0.55f, 0.15f}, Pic::Replay,
                "Restart", press);
    PanelButton("home", panel, {0, -160}, {380, 80}, Color{0.25f, 0.5f, 0.95f}, Pic::Home, "Home",
                press);
}

void BuildTutorial(GameObject* root) {
    auto* help = root->AddComponent<HelpController>();
    auto hint = [root](const char* name, float angle, engine::Vector2 at) {
        GameObject* image = ui::Node(name, root, at, {0.5f, 0.5f}, {0, 0}, {170, 170});
        auto* picture = image->AddComponent<engine::Image>(media::Picture(Pic::ArrowUp));
        // Alpha 0 leaves the arrow active but invisible until its colour is changed.
        picture->setColor({0.5f, 0.5f, 0.5f, 0.f});
        picture->raycastTarget = false;
        image->transform().setLocalEulerAngles({0, 0, angle});
        return image;
    };
    // One upward arrow serves all four moves, turned about z with positive angles anticlockwise:
    // 180 points down, -90 right and 90 left. The last pair is the anchor, a fraction of the
    // root's size, so the arrows keep their relative places on other screens.
    help->jumpHelp = hint("jumpHelp", 0.f, {0.5f, 0.2f});
    help->rollHelp = hint("rollHelp", 180.f, {0.5f, 0.7f});
    help->rightHelp = hint("rightHelp", -90.f, {0.2f, 0.45f});
    help->leftHelp = hint("leftHelp", 90.f, {0.7f, 0.45f});
    GameObject* caption = RoundBox("HintCaption", root, {0.5f, 0.5f}, {0, 150}, {560, 90}, kShade);
    caption->GetComponent<engine::Image>()->raycastTarget = false;
    ui::Label("HintText", caption, {0.5f, 0.5f}, {0, 0}, {540, 80}, "", 48,
              TextAnchor::MiddleCenter, kGold);
    caption->SetActive(false);
    help->hintCaption = caption;
    // The help probe: from the road to head height, about 0.3 s ahead at the starting speed.
    GameObject* probe = GameObject::Create("HelpProbe");
    probe->layer = ::run::kHelpProbeLayer;
    // The probe has no parent, as it lives among the track's colliders and not on the canvas. As a
    // trigger it reports overlaps without pushing anything, and its kinematic body keeps gravity
    // from pulling it down.
    auto* box = probe->AddComponent<engine::BoxCollider>();
    box->setSize({1.f, 3.6f, 1.f});
    box->setIsTrigger(true);
    probe->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    probe->AddComponent<HelpTriggerScript>();
    help->helpProbe = probe;
}

void BuildSounds(GameObject* root, Gui_PlayArea& hud) {
    GameObject* runnerSound = ui::Node("RunnerSound", root, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    auto* loop = runnerSound->AddComponent<engine::AudioSource>();
    // The source stays silent until it is started and gets no clip here: the running loop is
    // handed to the HUD as a separate field, like the other sounds.
    loop->playOnAwake = false;
    loop->volume = 0.5f;
    hud.RuunerSorce = loop;
    hud.RunningSound = media::RunningLoop();
    hud.GameBgSound = media::RunMusic();
    hud.powerUpSound = media::PowerUpSound();
    hud.powerUpSound2 = media::SecondPowerUpSound();
    hud.FruitSound = media::FruitSound();
    hud.HitSound = media::HitSound();
    hud.waterSoundFail = media::SplashSound();
    hud.TimerSound = media::TimerTickSound();
    hud.MissionSound = media::MissionSound();
}

}  // namespace

// Returns the HUD component, and the loading cover through `loadImage`. Without `tutorial` there
// is no HelpController, arrow or help probe, so code that uses them must allow for their absence.
Gui_PlayArea* BuildHud(engine::Ref<engine::Image>& loadImage, bool tutorial) {
    GameObject* root = GameObject::Create("HUD");
    root->AddComponent<engine::Canvas>();
    auto* hud = root->AddComponent<Gui_PlayArea>();
    hud->pauseIcon = media::PictureTexture(Pic::Pause);
    BuildReadOuts(root, *hud);
    if (tutorial) BuildTutorial(root);
    BuildReviveOffer(root, *hud);
    BuildPauseScreen(root);

    GameObject* overlay = ui::Cover("LoadImage", root, {0.05f, 0.06f, 0.1f, 1.f});
    auto* image = overlay->GetComponent<engine::Image>();
    image->raycastTarget = false;  // a cover to look at, never in the way of a press
    // A radial fill lets the cover be wiped away as a sweep round its centre instead of vanishing
    // at once.
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Radial360;
    loadImage = image;
    BuildSounds(root, *hud);
    return hud;
}

}  // namespace scenes::run
