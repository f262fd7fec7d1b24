/*
 * Assembles the game-mode page from boxes, text and 3D buttons, and makes sure the race services
 * exist. Registration gives the scene manager a builder; when that runs, it sees to the services
 * first, then creates the camera, backdrop and buttons, and last the MultiSetup object. The
 * services object survives scene loads, while the page's own objects are made anew on each build.
 */
#include "scenes/race/GameModeScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "race/AddMultiScripts.h"
#include "race/GSConfig.h"
#include "race/MultiSetup.h"
#include "race/PelkMultiManager.h"
#include "race/PelkTest1.h"
#include "scenes/PageKit.h"
#include "scenes/SceneIndex.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

void makeCameraAndLight() {
    engine::Camera* camera = page::CameraAndLight(Color{0.08f, 0.12f, 0.22f});
    camera->transform().setPosition({0, 0.5f, -12});
}

void makeBackdrop() {
    page::Box("Sky", {0, 10, 80}, {260, 140, 1}, Color{0.30f, 0.55f, 0.85f});
    page::Box("Grass", {0, -4.8f, 35}, {160, 0.2f, 90}, Color{0.30f, 0.62f, 0.28f});
    // A three-lane road running off toward the horizon hints at the run ahead.
    page::Box("Road", {0, -4.6f, 35}, {12, 0.2f, 90}, Color{0.32f, 0.30f, 0.33f});
    // The lines at x = -2 and x = 2 split the 12-wide road into three lanes of 4. Dashes start at
    // z = 2 and step by 6.5, the last at 73.5. Their height of -4.48 lifts them just over the
    // road's top at -4.5.
    for (int line = 0; line < 2; ++line)
        for (int dash = 0; dash < 12; ++dash)
            page::Box("LaneLine", {line == 0 ? -2 : 2.f, -4.48f, 2.f + dash * 6.5f},
                      {0.25f, 0.05f, 3}, Color{0.95f, 0.92f, 0.85f});
    page::Text("Title", "Select Game Mode", {0, 4.0f, 2.3f}, 0.22f, Color{1, 0.88f, 0.25f});
}

}  // namespace

// The race manager lives for the whole program; whoever comes first (the first scene, or this page
// when started directly) creates it.
void EnsureRaceManager() {
    // The search covers a manager that exists but is not in the static pointer. If either test
    // finds one, nothing is created.
    if (PelkMultiManager::mee || engine::FindObjectOfType<PelkMultiManager>()) return;
    GameObject* services = GameObject::Create("MultiScripts");
    services->AddComponent<AddMultiScripts>()->addScriptss();
    services->AddComponent<GSConfig>();
    services->AddComponent<PelkTest1>();
    engine::DontDestroyOnLoad(services);
}

void BuildGameModeScene() {
    EnsureRaceManager();
    makeCameraAndLight();
    makeBackdrop();
    page::Button("singlePlayer", "Single Player", {0, 1.6f, 0}, {6.5f, 1.8f, 0.6f},
                 Color{0.20f, 0.70f, 0.30f});
    page::Button("race", "Race", {0, -0.6f, 0}, {6.5f, 1.8f, 0.6f}, Color{0.90f, 0.55f, 0.15f});
    page::Button("back", "Back", {-6.8f, -3.6f, 0}, {3.2f, 1.3f, 0.6f}, Color{0.80f, 0.25f, 0.22f},
                 media::Pic::GlyphBack);
    // Added last, when the named buttons it picks from are already in the scene.
    GameObject::Create("GameModePage")->AddComponent<MultiSetup>();
}

void RegisterGameModeScene(engine::SceneManager& scenes) {
    scenes.Register(kGameModeSceneName, kSelectGameMode, BuildGameModeScene);
}

}  // namespace scenes
