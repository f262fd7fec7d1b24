#include "scenes/missions/LevelSelectionScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "frontend/ArrowPanelAnimation.h"
#include "frontend/OnMouseDownEffect.h"
#include "missions/LevelScript.h"
#include "missions/LevelsManager.h"
#include "missions/levelSelectionUI.h"
#include "missions/missionsScript.h"
#include "run/camera/RTCameraController.h"
#include "scenes/SceneIndex.h"
#include "scenes/frontend/Widgets.h"
#include "scenes/media/Pictures.h"
#include "scenes/missions/MissionTableContent.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace fe = frontend;

// The map camera: it scrolls along z between 0 and the top limit, and from z 0 it must still show
// level 1 (2 ahead of it) whole, with the next levels above it; so it looks steeply down rather
// than at the horizon. It stands high enough that every tile lies farther from it than the mission
// popup (6 in front of it), or a tile would catch the taps meant for the popup's buttons.
constexpr Vector3 kCameraStart{0, 7.f, 0};
constexpr float kCameraPitch = 58.f;

// Arrows painted along the path, flowing up the map toward the levels still to play.
void PathArrows() {
    GameObject* arrows = GameObject::Create("PathArrows");
    arrows->transform().setPosition({0, -0.04f, 40});
    arrows->transform().setLocalScale({0.06f, 1, 12});  // the plane is 10 units square
    auto look = engine::Material::Unlit(Color{1, 0.97f, 0.88f, 0.7f});
    look->mainTexture = media::PictureTexture(media::Pic::ArrowUp);
    look->mainTextureScale = {1, 150};  // one arrow every 0.8 along the path
    look->blend = engine::BlendMode::Transparent;
    arrows->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Primitive(engine::PrimitiveType::Plane), look);
    auto* scroll = arrows->AddComponent<ArrowPanelAnimation>();
    scroll->front = true;     // along the texture's v, which runs up the map
    scroll->backward = true;  // a growing offset would carry the arrows down; this carries them up
    scroll->AnimationSpeed = 0.6f;
}

// The tile template: a pad, its number, three stars and the open / locked looks.
GameObject* BuildTile() {
    GameObject* tile = GameObject::Create("LevelTile");
    tile->AddComponent<engine::BoxCollider>()->setSize({1.2f, 0.3f, 1.2f});
    auto* level = tile->AddComponent<LevelScript>();
    tile->AddComponent<OnMouseDownEffect>();  // the press dips the tile and hides the strip
    level->states[0] =
        fe::Box("Open", {0, 0, 0}, {1.1f, 0.2f, 1.1f}, fe::kGreen, &tile->transform());
    level->states[1] = fe::Box("Locked", {0, 0, 0}, {1.1f, 0.2f, 1.1f}, Color{0.4f, 0.4f, 0.45f},
                               &tile->transform());
    level->states[2] =
        fe::Box("Padlock", {0, 0.35f, 0}, {0.35f, 0.35f, 0.15f}, fe::kGold, &tile->transform());
    GameObject* number =
        fe::Label3D("Number", "0", {0, 0.25f, -0.2f}, 0.06f, Color::White(), &tile->transform());
    number->transform().setEulerAngles({kCameraPitch, 0, 0});  // face on to the map camera
    level->_Text = number->GetComponent<engine::TextMesh>();
    for (int i = 0; i < 3; ++i)
        level->starObjs[static_cast<std::size_t>(i)] =
            fe::Box("Star" + std::to_string(i + 1), {-0.35f + 0.35f * i, 0.2f, 0.45f},
                    {0.22f, 0.22f, 0.22f}, fe::kGold, &tile->transform());
    return tile;
}

// The template waits inactive; the manager copies it once per level.
GameObject* TileTemplate() {
    GameObject* tile = BuildTile();
    tile->setRecipe(&BuildTile);
    tile->SetActive(false);
    return tile;
}

// The popup: the page's mission controller on its own object, with its texts, stars and buttons.
void MissionPopup(LevelsManager& manager, GameObject& cam) {
    GameObject* popup = GameObject::Create("MissionPopup");
    popup->SetActive(false);
    popup->transform().SetParent(&cam.transform(), false);
    popup->transform().setLocalPosition({0, 0, 6});
    fe::Box("PopupBg", {0, 0, 0.2f}, {5.5f, 3.6f, 0.1f}, Color{0.12f, 0.16f, 0.3f},
            &popup->transform());
    auto* controller = popup->AddComponent<missionsScript>();
    missions::SetMissionTable(*controller);
    controller->isLevelSelection = true;
    const auto text = [popup](const char* name, Vector3 at, float size) {
        return fe::Label3D(name, "", at, size, Color::White(), &popup->transform())
            ->GetComponent<engine::TextMesh>();
    };
    controller->missionNumberTxt = text("missionNumberTxt", {0, 1.3f, 0}, 0.07f);
    controller->countText = text("countText", {0, 0.6f, 0}, 0.05f);
    controller->powerTxt = text("powerTxt", {0, 0.1f, 0}, 0.06f);
    controller->wordTxtBack = text("wordTxtBack", {0, 0.1f, 0}, 0.07f);
    for (int i = 0; i < 3; ++i)
        manager.PopupStarObjs[static_cast<std::size_t>(i)] =
            fe::Box("PopupStar" + std::to_string(i + 1), {-0.8f + 0.8f * i, -0.55f, 0},
                    {0.4f, 0.4f, 0.1f}, fe::kGold, &popup->transform());
    fe::Button3D({.name = "playMissionBtn",
                  .label = "PLAY",
                  .position = {1.f, -1.3f, -0.05f},
                  .size = {1.6f, 0.6f, 0.1f},
                  .face = fe::kGreen,
                  .labelSize = 0.06f,
                  .focusOrder = 1,
                  .parent = &popup->transform()});
    fe::Button3D({.name = "closeMission",
                  .label = "CLOSE",
                  .position = {-1.f, -1.3f, -0.05f},
                  .size = {1.6f, 0.6f, 0.1f},
                  .face = fe::kRed,
                  .labelSize = 0.06f,
                  .focusOrder = 2,
                  .backKey = true,
                  .parent = &popup->transform()});
    manager.missionPopup = popup;
    popup->SetActive(true);
}

void BuildLevelSelection() {
    GameObject* cam = fe::CameraAndLight(kCameraStart, Color{0.35f, 0.6f, 0.9f}, kCameraPitch);
    fe::Box("Ground", {0, -0.2f, 40}, {60, 0.2f, 120}, Color{0.35f, 0.65f, 0.3f});
    fe::Box("Path", {0, -0.08f, 40}, {1.8f, 0.05f, 120}, Color{0.85f, 0.75f, 0.5f});
    PathArrows();

    GameObject* limit = GameObject::Create("CameraLimit");
    auto* scroller = GameObject::Create("MapScroller")->AddComponent<RTCameraController>();
    scroller->limitObj = limit;

    // The manager first: it turns the missions mode on before the popup's controller is created.
    GameObject* managerObj = GameObject::Create("LevelsManager");
    managerObj->SetActive(false);
    auto* manager = managerObj->AddComponent<LevelsManager>();
    manager->mainCAM = cam;
    manager->levelTile = TileTemplate();
    manager->container = GameObject::Create("Levels");
    managerObj->SetActive(true);
    MissionPopup(*manager, *cam);

    fe::Button3D({.name = "home",
                  .label = "HOME",
                  .position = {-2.6f, 1.35f, 4},
                  .size = {1.4f, 0.5f, 0.1f},
                  .face = fe::kRed,
                  .labelSize = 0.05f,
                  .focusOrder = 3,
                  .parent = &cam->transform(),
                  .icon = media::Pic::GlyphHome});
    fe::Button3D({.name = "charSelection",
                  .label = "RUNNERS",
                  .position = {2.6f, 1.35f, 4},
                  .size = {1.4f, 0.5f, 0.1f},
                  .face = fe::kBlue,
                  .labelSize = 0.04f,
                  .focusOrder = 4,
                  .parent = &cam->transform(),
                  .icon = media::Pic::GlyphRunner});
    GameObject::Create("LevelSelectionUI")->AddComponent<levelSelectionUI>()->_camera =
        cam->GetComponent<engine::Camera>();
}

}  // namespace

void RegisterLevelSelectionScene(engine::SceneManager& scenes) {
    scenes.Register("LevelSelection", kLevelSelection, BuildLevelSelection);
}

}  // namespace scenes
