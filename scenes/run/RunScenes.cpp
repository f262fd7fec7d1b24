#include "scenes/run/RunScenes.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/MenuPage.h"
#include "frontend/characterSelTween.h"
#include "missions/MissionTable.h"
#include "missions/missionsScript.h"
#include "platform/Application.h"
#include "race/RaceCountdown.h"
#include "race/RankingBoard.h"
#include "run/Gui_PlayArea.h"
#include "run/HelpController.h"
#include "run/Lanes.h"
#include "run/Layers.h"
#include "run/LoopTrackCs.h"
#include "run/TrackThemes.h"
#include "run/WorldRecentre.h"
#include "run/camera/SmoothFollowCs.h"
#include "run/fx/RunJuice.h"
#include "run/runner/PlyerMStright.h"
#include "run/runner/Tuning.h"
#include "run/track/CoinSpinWindow.h"
#include "run/track/TextureDrift.h"
#include "run/track/ThemeSky.h"
#include "run/track/TrackCuller.h"
#include "scenes/SceneIndex.h"
#include "scenes/frontend/Widgets.h"
#include "scenes/media/MusicLoops.h"
#include "scenes/media/SoundEffects.h"
#include "scenes/missions/MissionTableContent.h"
#include "scenes/run/Build.h"
#include "scenes/run/Characters.h"
#include "scenes/run/HudContent.h"
#include "scenes/run/MissionPanel.h"
#include "scenes/run/Pickups.h"
#include "scenes/run/Racers.h"
#include "scenes/run/Segments.h"
#include "scenes/run/Sky.h"
#include "scenes/run/TrackFeatures.h"

namespace scenes::run {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using ::run::kLaneX;
using ::run::track::CoinSpinWindow;
using ::run::track::ThemeSky;
using ::run::track::TrackCuller;

const Color kSky{0.56f, 0.74f, 0.92f};

engine::RenderSettings* BuildLightAndSky() {
    GameObject* light = Empty("Directional light", nullptr, {0, 50, 0});
    light->transform().setEulerAngles({50, -30, 0});
    // The day's light (the themes change it as the runner enters them): sky-blue light from
    // above, a warm bounce from the road below, and a pale rim that lifts the runner off the road.
    const ::run::track::ThemeLight day;
    auto* sun = light->AddComponent<engine::Light>();
    sun->color = day.sun;
    sun->intensity = day.sunIntensity;
    // Shadows on the road and what stands on it, out to where the fog begins to close in.
    sun->shadows = true;
    sun->shadowDistance = 100.f;
    sun->shadowReceivers = {-1.f, 40.f};
    GameObject* env = Empty("Environment", nullptr);
    auto* settings = env->AddComponent<engine::RenderSettings>();
    settings->ambientLight = day.ambient;
    settings->hemisphere = true;
    settings->groundAmbient = day.ground;
    settings->rimLight = day.rim;
    settings->fog = true;
    settings->fogColor = kSky;
    settings->fogStartDistance = 140.f;
    settings->fogEndDistance = 320.f;
    return settings;
}

void BuildMarkers() {
    Empty("PlayerStartPos", nullptr, {0, kStandHeight, 0});
    Empty("PlayerPos2", nullptr, {kLaneX[2], kStandHeight, 0});
}

GameObject* BuildShieldEffect() {
    GameObject* shield = Shape(engine::PrimitiveType::Sphere, "ShieldEffect", nullptr, {0, 0, 0},
                               {2.2f, 2.2f, 2.2f}, Glass({0.4f, 0.8f, 1.f, 0.3f}));
    return shield;
}

SmoothFollowCs* BuildCamera(const ThemeBook& book, engine::RenderSettings* fog) {
    GameObject* cam = Empty("Main Camera", nullptr, {0, 6.f, -12.f});
    cam->tag = "MainCamera";
    cam->transform().setEulerAngles({12, 0, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = kSky;
    camera->farClipPlane = 700.f;
    camera->fieldOfView = 60.f;
    auto* sky = cam->AddComponent<ThemeSky>();
    sky->camera = camera;
    sky->settings = fog;
    sky->startSky = book.theme(1).sky;
    sky->startZenith = book.theme(1).skyTop;
    sky->segmentLength = kSegmentLength;
    for (int i = 0; i < ::run::track::kSegmentCount; ++i) {
        const auto& style =
            i == ::run::track::kFlightSegment ? book.flight() : book.theme(i / 2 + 1);
        sky->segmentSky.push_back(style.sky);
        sky->segmentZenith.push_back(style.skyTop);
        sky->segmentLight.push_back(style.light);
    }
    sky->startLight = book.theme(1).light;
    if (GameObject* light = GameObject::Find("Directional light"))
        sky->sun = light->GetComponent<engine::Light>();
    BuildSkyBackdrop(cam, *camera, *sky);
    // Before the follow: the effects take their shake off the camera before it moves on.
    cam->AddComponent<::run::fx::RunJuice>()->camera = camera;
    auto* follow = cam->AddComponent<SmoothFollowCs>();
    follow->_mcam = cam;
    // The follow point 6 above the road, whatever the height of the body's pivot.
    follow->height = 6.f - ::run::runner::tuning::kBodyPivotHeight;
    GameObject* drops = Empty("Drops", cam, {0, 4, 6});
    drops->transform().setLocalEulerAngles({90, 0, 0});
    auto* ps = drops->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->emissionRate = 30;
    ps->startColor = {0.6f, 0.8f, 1.f, 0.8f};
    ps->startSpeed = 8;
    ps->startSize = 0.15f;
    follow->dropsEffect = drops;
    // Shown over the runner while a magnet lasts (the coins move it there; its end puts it back at
    // the world origin, out of sight under the start area).
    GameObject* magnet = Empty("MagnetIcon", nullptr);
    const auto red = Lit({0.9f, 0.12f, 0.12f}), silver = Lit({0.85f, 0.87f, 0.92f});
    for (float s : {-1.f, 1.f}) {
        Block("Arm", magnet, {s * 0.45f, 0.05f, 0}, {0.36f, 0.9f, 0.36f}, red);
        Block("Pole", magnet, {s * 0.45f, -0.55f, 0}, {0.37f, 0.3f, 0.37f}, silver);
    }
    Block("Bend", magnet, {0, 0.6f, 0}, {1.26f, 0.36f, 0.36f}, red);
    magnet->transform().setPosition({0, -20.f, 0});
    follow->magnetIcon = magnet;
    GameObject* end = Empty("EndParticle", cam, {0, 0, 10});
    follow->endParticle = end;
    return follow;
}

// --- Track ----------------------------------------------------------------------------------

// The coin sound players: one coin chime each, so quick coins overlap instead of cutting off.
void BuildCoinSoundPlayers(LoopTrackCs& builder) {
    GameObject* holder = Empty("CoinSounds", nullptr);
    for (int i = 0; i < 15; ++i) {
        auto* source =
            Empty("CoinSound" + std::to_string(i), holder)->AddComponent<engine::AudioSource>();
        source->clip = media::CoinSound();
        source->playOnAwake = false;
        source->volume = 0.1f;
        builder.CoinSoundPlayer.push_back(source);
    }
}

// The power-ups the track builder moves from anchor to anchor when no mission runs, in their
// order (the first, the booster, is kept off `RestrictTracks`). They wait out of sight until then.
missionsScript* BuildPowerUps(const PickupKit& kit) {
    GameObject* manager = Empty("MissionsManager", nullptr);
    manager->SetActive(false);
    auto* missions = manager->AddComponent<missionsScript>();
    scenes::missions::SetMissionTable(*missions);
    // Each kind's object is named as the tag of its pickup (see missions/MissionTable.h).
    for (int kind = 0; kind < ::missions::kKindCount; ++kind)
        missions->powerUps.push_back(Empty(::missions::KindItem(kind), manager));
    const PickupKind kinds[] = {PickupKind::Booster, PickupKind::Magnet, PickupKind::CoinDoubler};
    float x = -20.f;
    for (PickupKind kind : kinds) {
        missions->powerUps_NoMissions.push_back(kit.Item(kind, nullptr, {x, -50.f, -400.f}));
        x += 20.f;
    }
    manager->SetActive(true);
    return missions;
}

LoopTrackCs* BuildTrack(const ThemeBook& book, const PickupKit& kit, missionsScript*& missions) {
    GameObject* startEnd = nullptr;
    GameObject* start = BuildStartArea(book, startEnd);
    GameObject* manager = Empty("TrackManager", nullptr);
    auto* builder = manager->AddComponent<LoopTrackCs>();
    builder->allStartThemes = start;
    builder->NextTrackPos = startEnd;
    LoopTrackCs::Tracks* copies[2] = {&builder->track1, &builder->track2};
    engine::MergedMeshes merged;  // the second copy's scenery is the first's
    for (int copy = 0; copy < 2; ++copy) {
        GameObject* group = Empty(copy == 0 ? "Tracks1" : "Tracks2", nullptr);
        for (int index = 0; index < ::run::track::kSegmentCount; ++index) {
            SegmentParts parts = BuildSegment(book, kit, index, group, &merged);
            copies[copy]->themes.push_back(parts.root);
            copies[copy]->boosterPlaces.push_back(parts.powerUpPlace);
            if (index != ::run::track::kFlightSegment) continue;
            // Both copies of the flight segment fly their coins up to the runner; copy 1's two
            // road pieces come first.
            for (auto* road : parts.roads) builder->SafeThemeRoads.push_back(road);
            for (auto* coins : parts.coinHolders) builder->SafeThemeCoins.push_back(coins);
        }
    }
    // A booster on the water park's first piece would take the water slide after it away.
    builder->RestrictTracks.push_back(builder->track2.themes[14]);
    builder->ShieldEffect = BuildShieldEffect();
    BuildCoinSoundPlayers(*builder);
    missions = BuildPowerUps(kit);
    return builder;
}

struct Common {
    ThemeBook book;
    PickupKit kit;
    engine::RenderSettings* fog = nullptr;
    missionsScript* missions = nullptr;
    LoopTrackCs* builder = nullptr;
};

// The ground lies under everything on it: it takes shadows but casts none (which also spares the
// shadow map the whole width of the road). The beach's sea is drawn as water.
void PrepareGroundForLight(const ThemeBook& book) {
    for (int number = 1; number <= 10; ++number) {
        const ThemeStyle& t = number <= 9 ? book.theme(number) : book.flight();
        for (const MaterialPtr& m : {t.road, t.verge, t.marking})
            if (m) m->castShadows = false;
    }
    book.theme(5).verge->shader = engine::ShaderKind::Water;
}

LoopTrackCs* BuildCommon(Common& common, bool tutorial) {
    ::run::SetRunCollisionMatrix();
    common.fog = BuildLightAndSky();
    PrepareGroundForLight(common.book);
    // The sea beside the beach road ripples past.
    common.fog->gameObject().AddComponent<::run::track::TextureDrift>()->drifts.push_back(
        {common.book.theme(5).verge, {0.03f, 0.08f}});
    BuildMarkers();
    LoopTrackCs* builder = BuildTrack(common.book, common.kit, common.missions);
    common.builder = builder;
    engine::Ref<engine::Image> overlay;
    BuildHud(overlay, tutorial);
    builder->loadImage = overlay;
    builder->gameObject().AddComponent<::run::WorldRecentre>();
    auto* spin = builder->gameObject().AddComponent<CoinSpinWindow>();
    for (const auto* copy : {&builder->track1, &builder->track2})
        spin->segments.insert(spin->segments.end(), copy->themes.begin(), copy->themes.end());
    return builder;
}

// The race scene's own racer: the chosen character, placed as a designer would place it.
GameObject* PlaceRaceRunner() {
    const std::string chosen =
        characterSelTween::charSelected.empty() ? "Player1" : characterSelTween::charSelected;
    const engine::Prefab* prefab = engine::Engine::current().resources().Find(chosen);
    if (!prefab) prefab = engine::Engine::current().resources().Find("Player1");
    if (!prefab) {
        engine::Debug::LogError("Game: no character templates registered");
        return nullptr;
    }
    GameObject* runner = engine::Instantiate(prefab);
    if (!runner) return nullptr;
    runner->transform().setPosition({0, kStandHeight, 0});
    for (auto* r : runner->GetComponents<BasePlayerForMulti>())
        r->setEnabled(dynamic_cast<PlyerMStright*>(r) != nullptr);
    LoopTrackCs::playerObj = runner;
    return runner;
}

int CharacterNumber(const std::string& name) {
    const std::string digits = name.size() > 6 ? name.substr(6) : "1";
    const int n = std::atoi(digits.c_str());
    return n >= 1 && n <= kCharacterCount ? n : 1;
}

// The countdown's big numbers and the ranking panel, on a canvas of their own.
void BuildRaceUi() {
    using engine::TextAnchor;
    using scenes::frontend::UiPlace;
    GameObject* root = Empty("RaceUI", nullptr);
    root->AddComponent<engine::Canvas>();
    auto* countdown = root->AddComponent<race::RaceCountdown>();
    engine::Text* number = scenes::frontend::UiText(
        root, "CountdownText", "", UiPlace{{0.5f, 0.5f}, {0, 60}, {600, 200}}, 150);
    number->alignment = TextAnchor::MiddleCenter;
    countdown->label = &number->gameObject();
    auto* board = root->AddComponent<race::RankingBoard>();
    // The standings sit above the podium, which stays in sight below them; wide enough that the
    // longest line ("1. AI 3 (Player8)  299 m  finished  0 falls") keeps to one line.
    engine::Image* panel =
        scenes::frontend::UiPanel(root, "RankingPanel", UiPlace{{0.5f, 0.5f}, {0, 190}, {960, 196}},
                                  {0.05f, 0.07f, 0.16f, 0.8f});
    board->panel = &panel->gameObject();
    engine::Text* lines = scenes::frontend::UiText(&panel->gameObject(), "RankingText", "",
                                                   UiPlace{{0.5f, 0.5f}, {0, 0}, {920, 180}}, 28);
    lines->alignment = TextAnchor::MiddleCenter;
    board->lines = &lines->gameObject();
}

void BuildPodium(SmoothFollowCs& camera) {
    GameObject* podium = Empty("Podium", nullptr, {60, 0, 0});
    const auto gold = Lit({0.95f, 0.78f, 0.2f});
    const float heights[3] = {3.f, 2.f, 1.2f}, xs[3] = {0, -5, 5};
    for (int r = 0; r < 3; ++r) {
        Block("Step", podium, {xs[r], heights[r] * 0.5f, 0}, {4.5f, heights[r], 4.5f}, gold);
        camera.rankspos.push_back(
            Empty("Rank" + std::to_string(r + 1), podium, {xs[r], heights[r], 0}));
    }
    GameObject* end = Empty("EndCamPos", nullptr, {60, 8, -22});
    end->transform().setEulerAngles({14, 0, 0});
    camera.EndCamPos = end;
}

}  // namespace

void BuildSingleRunScene() {
    Common common;
    LoopTrackCs* builder = BuildCommon(common, MenuPage::isSinglePlayer);
    auto* culler = builder->gameObject().AddComponent<TrackCuller>();
    culler->segmentLength = kSegmentLength;
    for (const auto* copy : {&builder->track1, &builder->track2})
        culler->segments.insert(culler->segments.end(), copy->themes.begin(), copy->themes.end());
    SmoothFollowCs* camera = BuildCamera(common.book, common.fog);
    BuildMissionPanel(*common.missions, camera->gameObject(), common.kit, *builder);
    // The roaming obstacle waits ahead of the start; the segments laid over it push it to a fair
    // place.
    BuildRoamingObstacle({kLaneX[2], 0.f, 700.f});
    // Computer runners beside the player, when the settings ask for them.
    const int aiRunners =
        std::clamp(platform::Application::settings().GetInt("race.singlePlayerAiRunners", 0), 0, 6);
    BuildSinglePlayerAiRunners(aiRunners, static_cast<float>(builder->characterSpeed));
}

void BuildRaceScene() {
    // The race scene is always a race: the race manager clears the flag before it loads the
    // scene, and a scene started directly is a race too. A race has no tutorial.
    MenuPage::isSinglePlayer = false;
    HelpController::isHelpOn = false;
    Common common;
    LoopTrackCs* builder = BuildCommon(common, false);
    if (GameObject* runner = PlaceRaceRunner())
        BuildRaceField(*runner, CharacterNumber(runner->name),
                       static_cast<float>(builder->characterSpeed));
    SmoothFollowCs* camera = BuildCamera(common.book, common.fog);
    BuildMissionPanel(*common.missions, camera->gameObject(), common.kit, *common.builder);
    BuildPodium(*camera);
    BuildRaceUi();
    BuildFinish(kRaceFinishZ);
}

void RegisterRunScenes(engine::SceneManager& scenes) {
    scenes.Register(kSingleRunScene, kGameSingle, BuildSingleRunScene);
    scenes.Register(kRaceScene, kGameRace, BuildRaceScene);
}

}  // namespace scenes::run
