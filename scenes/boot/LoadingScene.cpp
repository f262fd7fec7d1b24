/*
 * Builds two small scenes in code, each a camera with a plain colour and one line of 3D text. The
 * loading scene also gets a Loading component, which does the actual work of opening the next
 * page. The level change scene has no behaviour of its own, so whatever loaded it must also lead
 * away from it.
 */
#include "scenes/boot/LoadingScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "frontend/Loading.h"
#include "scenes/SceneIndex.h"

namespace scenes {

namespace {

void BuildLoadingScene() {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::FromBytes(24, 36, 64);

    engine::GameObject* label = engine::GameObject::Create("LoadingText");
    // The camera keeps its default place, so the text is put at z 10 to stand ahead of it.
    label->transform().setPosition({0, 0, 10});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->text = "Loading...";
    text->characterSize = 0.5f;

    // Nothing is passed in here: Loading::levelName must already name the page when this component
    // runs.
    engine::GameObject::Create("Loading")->AddComponent<Loading>();
}

// The scene a screen transition fades to: a calm title card.
void BuildLevelChangeScene() {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color{0.f, 0.55f, 0.6f};
    engine::GameObject* label = engine::GameObject::Create("LevelText");
    label->transform().setPosition({0, 0, 10});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->text = "Level 1";
    text->characterSize = 0.6f;
}

}  // namespace

void RegisterLoadingScene(engine::SceneManager& scenes) {
    scenes.Register("LoadingScene", kLoadingScene, BuildLoadingScene);
    scenes.Register("SM3DLevel-1Change", kLevelChange, BuildLevelChangeScene);
}

}  // namespace scenes
