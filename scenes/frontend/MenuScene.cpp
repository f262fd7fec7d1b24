#include "scenes/frontend/MenuScene.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeapPrefault.h"
#include "engine/core/IdleJobs.h"
#include "engine/core/Transform.h"

#include "bots/AttractDemo.h"
#include "engine/ui/Image.h"
#include "frontend/AttractMode.h"
#include "frontend/EnableMenuObj.h"
#include "frontend/MenuPage.h"
#include "frontend/MoveObj.h"
#include "frontend/playButtonScript.h"
#include "run/loopTrackMenuCs.h"
#include "scenes/SceneIndex.h"
#include "scenes/frontend/Decor.h"
#include "scenes/frontend/SettingsPanel.h"
#include "scenes/frontend/Widgets.h"
#include "scenes/media/SoundEffects.h"
#include "scenes/online/ProfileWidgets.h"
#include "scenes/run/Characters.h"
#include "scenes/run/Prefetch.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using frontend::Box;
using frontend::Button3D;
using frontend::Label3D;

constexpr float kButtonPlane = -5.f;  // z of the buttons, seven units in front of the camera
constexpr float kRoadTop = -3.6f;     // below the lowest button on the button plane
constexpr float kPieceLength = 400.f;
constexpr float kRunnerSoles = -0.95f;

// One treadmill piece: road, lane lines and verges, centred on its own origin.
GameObject* RoadPiece(const std::string& name, float z) {
    GameObject* piece = GameObject::Create(name);
    piece->transform().setPosition({0, 0, z});
    Box("Road", {0, kRoadTop - 0.1f, 0}, {7, 0.2f, kPieceLength}, Color{0.32f, 0.30f, 0.34f},
        &piece->transform());
    for (float x : {-1.15f, 1.15f})
        for (int dash = 0; dash < 40; ++dash)
            Box("Dash", {x, kRoadTop + 0.01f, -kPieceLength / 2 + 5 + dash * 10.f},
                {0.14f, 0.02f, 4}, Color{0.95f, 0.93f, 0.85f}, &piece->transform());
    for (float x : {-3.7f, 3.7f})
        Box("Kerb", {x, kRoadTop, 0}, {0.4f, 0.35f, kPieceLength}, Color{0.85f, 0.2f, 0.2f},
            &piece->transform());
    return piece;
}

GameObject* Treadmill() {
    GameObject* a = RoadPiece("TrackPiece0", 0);
    GameObject* b = RoadPiece("TrackPiece1", kPieceLength);
    GameObject* runner = run::BuildShowcaseFigure(1, true);
    // The holder stands at the soles. The page brings the runner up to 12 in front of the camera,
    // where the road lies behind the buttons; its soles are drawn kRunnerSoles high instead, where
    // from the camera they meet the road farther down it, between the tagline and the play button.
    runner->transform().setPosition({0, kRunnerSoles, 8});
    runner->transform().setEulerAngles({0, 180, 0});  // running toward the camera
    auto* loop = GameObject::Create("MenuTrack")->AddComponent<loopTrackMenuCs>();
    loop->Player = runner;
    loop->TrackGroup2 = {a, b};
    return runner;
}

void Backdrop(MenuPage& page) {
    page.sky = Box("Sky", {0, 20, 160}, {900, 500, 1}, Color{0.42f, 0.66f, 0.92f});
    Box("Grass", {0, kRoadTop - 0.25f, 150}, {600, 0.2f, 400}, Color{0.33f, 0.64f, 0.30f});
    for (int i = 0; i < 6; ++i) {
        const float x = (i % 2 ? 1.f : -1.f) * (14.f + 9.f * (i / 2));
        Box("Hill", {x, kRoadTop + 2, 90.f + 25.f * i}, {18, 8, 18}, Color{0.26f, 0.52f, 0.30f});
    }
}

GameObject* Title() {
    // Sized to stand between the settings and privacy buttons in the top corners.
    GameObject* title = Label3D("title1", "LANE RUSH", {0, 2.75f, -4}, 0.17f, frontend::kGold);
    Label3D("Tagline", "run  -  dodge  -  collect", {0, 2.05f, -4}, 0.045f, Color::White());
    return title;
}

// The page's own object: a big coin beside the title, which the page tilts every frame while
// the coin spins inside it, with a fan of rays turning behind.
GameObject* PageEmblem() {
    const Vector3 at{-5.2f, 1.8f, -3.5f};
    GameObject* emblem = GameObject::Create("MenuPage");
    emblem->transform().setPosition(at);
    frontend::SpinningCoin("MenuCoin", {0, 0, 0}, 0.9f, 110.f, &emblem->transform());
    frontend::Rays("MenuCoinRays", {at.x, at.y, at.z + 0.6f}, 1.25f, frontend::kGold);
    return emblem;
}

// The camera intro: for its first moments the camera looks at the runner on the treadmill, then
// settles on the page's own view (the pose of "CamPoint").
void CameraIntro(GameObject& camera) {
    GameObject* rest = GameObject::Create("CamPoint");
    rest->transform().setPosition(camera.transform().position());
    rest->transform().setRotation(camera.transform().rotation());
    camera.AddComponent<MoveObj>()->CamPoint = rest;
}

void MainButtons(MenuPage& page, bool withMissions) {
    GameObject* play = Button3D({.name = "PlayButton",
                                 .label = "PLAY",
                                 .position = {0, -1.2f, kButtonPlane},
                                 .size = {3.4f, 1.1f, 0.3f},
                                 .face = frontend::kGreen,
                                 .labelSize = 0.16f,
                                 .focusOrder = 0,
                                 .icon = media::Pic::GlyphPlay});
    auto* pulse = play->AddComponent<playButtonScript>();
    pulse->col1 = Color{0.38f, 0.9f, 0.42f};
    // The colour pulse is the face's: over the whole button it turned the white caption the
    // face's own pale green at every peak.
    pulse->colourTarget = GameObject::Find("PlayButtonFace");
    pulse->scale = true;
    page.allElements.emplace_back(play);
    int order = 1;
    if (withMissions) {
        GameObject* missions = Button3D({.name = "Missions",
                                         .label = "MISSIONS",
                                         .position = {0, -2.45f, kButtonPlane},
                                         .size = {2.6f, 0.8f, 0.3f},
                                         .face = frontend::kPurple,
                                         .labelSize = 0.06f,
                                         .focusOrder = order++});
        frontend::Badge("MissionsBadge", "NEW", missions, {1.25f, 0.4f, -0.2f});
        page.allElements.emplace_back(missions);
    }
    page.allElements.emplace_back(Button3D({.name = "ach",
                                            .label = "AWARDS",
                                            .position = {-4.6f, -2.45f, kButtonPlane},
                                            .size = {2.2f, 0.8f, 0.3f},
                                            .face = frontend::kOrange,
                                            .labelSize = 0.06f,
                                            .focusOrder = order++,
                                            .icon = media::Pic::GlyphTrophy}));
    page.allElements.emplace_back(Button3D({.name = "ledd",
                                            .label = "LEADERS",
                                            .position = {4.6f, -2.45f, kButtonPlane},
                                            .size = {2.2f, 0.8f, 0.3f},
                                            .face = frontend::kBlue,
                                            .labelSize = 0.06f,
                                            .focusOrder = order++,
                                            .icon = media::Pic::GlyphRunner}));
    page.allElements.emplace_back(Button3D({.name = "Settings",
                                            .label = "SETTINGS",
                                            .position = {-4.7f, 3.3f, kButtonPlane},
                                            .size = {2.0f, 0.7f, 0.3f},
                                            .face = frontend::kPurple,
                                            .labelSize = 0.055f,
                                            .focusOrder = order++,
                                            .icon = media::Pic::GlyphGear}));
    page.allElements.emplace_back(Button3D({.name = "privacy",
                                            .label = "PRIVACY",
                                            .position = {4.7f, 3.3f, kButtonPlane},
                                            .size = {2.0f, 0.7f, 0.3f},
                                            .face = Color{0.4f, 0.4f, 0.46f},
                                            .labelSize = 0.055f,
                                            .focusOrder = order++}));
}

}  // namespace

void BuildMenuScene() {
    CameraIntro(*frontend::CameraAndLight({0, 1.f, -12}, Color{0.42f, 0.66f, 0.92f}, 4.f));
    GameObject* pageObj = PageEmblem();
    auto* page = pageObj->AddComponent<MenuPage>();
    page->setEnabled(false);  // EnableMenuObj turns it on a second after the menu is interactive
    page->BtnSound = media::ButtonClickSound();
    // Left alone, the menu plays a demo run of the bot.
    pageObj->AddComponent<::frontend::AttractMode>()->startDemo = bots::StartAttractDemo;
    Backdrop(*page);
    page->Player = Treadmill();
    page->title1 = Title();
    MainButtons(*page, engine::Engine::current().scenes().Has("LevelSelection"));
    frontend::SettingsPanel(*page, kButtonPlane);

    GameObject* canvas = frontend::PageCanvas("MenuCanvas");
    page->loadImage =
        &frontend::UiRing(canvas, "loadImage",
                          {.anchor = {0.5f, 0.5f}, .pos = {0, -40}, .size = {150, 150}},
                          Color{1, 1, 1, 0.9f})
             ->gameObject();
    online::AddProfileWidgets(canvas);
    // The canvas draws over the panel: its widgets step aside while the settings are open.
    std::vector<GameObject*> widgets;
    for (const char* name : {"ProfilePanel", "TimerPanel"})
        if (engine::Transform* w = canvas->transform().Find(name))
            widgets.push_back(&w->gameObject());
    frontend::HideOverSettings(*page, widgets);

    GameObject::Create("EnableMenuObj")->AddComponent<EnableMenuObj>()->MenuObj = page;
    // The run's one-time content is made while the menu waits, not in the frame that leaves it,
    // and the memory the run's scene takes (about 20 MB more than the menu's, and its drawing's)
    // is touched, so that its load does not wait for the system to hand out fresh pages.
    auto jobs = run::RunContentJobs();
    for (auto& job : engine::HeapPrefault::Jobs(run::kRunSceneHeapBytes, 16))
        jobs.push_back(std::move(job));
    GameObject::Create("RunPrefetch")->AddComponent<engine::IdleJobs>()->jobs = std::move(jobs);
}

void RegisterMenuScene(engine::SceneManager& scenes) {
    scenes.Register("Menu", kMenu, BuildMenuScene);
}

}  // namespace scenes
