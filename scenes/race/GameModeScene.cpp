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
#include "scenes/SceneIndex.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

GameObject* makeBox(const std::string& name, const Vector3& position, const Vector3& size,
                    const Color& color, engine::Transform* parent = nullptr) {
    GameObject* obj = GameObject::Create(name);
    if (parent) obj->transform().SetParent(parent, false);
    obj->transform().setLocalPosition(position);
    obj->transform().setLocalScale(size);
    obj->AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Cube),
                                            engine::Material::Lit(color));
    return obj;
}

GameObject* makeText(const std::string& name, const std::string& text, const Vector3& position,
                     float characterSize, const Color& color, engine::Transform* parent = nullptr) {
    GameObject* obj = GameObject::Create(name);
    if (parent) obj->transform().SetParent(parent, false);
    obj->transform().setLocalPosition(position);
    auto* mesh = obj->AddComponent<engine::TextMesh>(text);
    mesh->fontSize = 64;
    mesh->characterSize = characterSize;
    mesh->bold = true;
    mesh->setColor(color);
    return obj;
}

// A 3D button: the named root carries the collider the page's ray hits; the face and the label are
// children, so scaling the face never stretches the text.
GameObject* makeButton(const std::string& name, const std::string& label, const Vector3& position,
                       const Vector3& size, const Color& face) {
    GameObject* root = GameObject::Create(name);
    root->transform().setPosition(position);
    root->AddComponent<engine::BoxCollider>()->setSize(size);
    makeBox(name + "Face", {0, 0, 0}, size, face, &root->transform());
    makeBox(name + "Rim", {0, 0, 0.1f}, size + Vector3{0.3f, 0.3f, 0}, Color{0.95f, 0.95f, 0.9f},
            &root->transform());
    makeText(name + "Label", label, {0, 0, -size.z / 2 - 0.02f}, 0.11f, Color::White(),
             &root->transform());
    return root;
}

void makeCameraAndLight() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().setPosition({0, 0.5f, -12});
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->fieldOfView = 55;
    camera->backgroundColor = Color{0.08f, 0.12f, 0.22f};

    GameObject* light = GameObject::Create("Directional light");
    light->transform().setEulerAngles({40, -25, 0});
    light->AddComponent<engine::Light>()->intensity = 1.1f;
}

void makeBackdrop() {
    makeBox("Sky", {0, 10, 80}, {260, 140, 1}, Color{0.30f, 0.55f, 0.85f});
    makeBox("Grass", {0, -4.8f, 35}, {160, 0.2f, 90}, Color{0.30f, 0.62f, 0.28f});
    // A three-lane road running off toward the horizon hints at the run ahead.
    makeBox("Road", {0, -4.6f, 35}, {12, 0.2f, 90}, Color{0.32f, 0.30f, 0.33f});
    for (int line = 0; line < 2; ++line)
        for (int dash = 0; dash < 12; ++dash)
            makeBox("LaneLine", {line == 0 ? -2 : 2.f, -4.48f, 2.f + dash * 6.5f},
                    {0.25f, 0.05f, 3}, Color{0.95f, 0.92f, 0.85f});
    makeText("Title", "Select Game Mode", {0, 4.0f, 2.3f}, 0.22f, Color{1, 0.88f, 0.25f});
}

}  // namespace

// The race manager lives for the whole program; whoever comes first (the first scene, or this page
// when started directly) creates it.
void EnsureRaceManager() {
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
    makeButton("singlePlayer", "Single Player", {0, 1.6f, 0}, {6.5f, 1.8f, 0.6f},
               Color{0.20f, 0.70f, 0.30f});
    makeButton("race", "Race", {0, -0.6f, 0}, {6.5f, 1.8f, 0.6f}, Color{0.90f, 0.55f, 0.15f});
    makeButton("back", "Back", {-6.8f, -3.6f, 0}, {3.2f, 1.3f, 0.6f}, Color{0.80f, 0.25f, 0.22f});
    GameObject::Create("GameModePage")->AddComponent<MultiSetup>();
}

void RegisterGameModeScene(engine::SceneManager& scenes) {
    scenes.Register(kGameModeSceneName, kSelectGameMode, BuildGameModeScene);
}

}  // namespace scenes
