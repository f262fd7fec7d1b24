/*
 * Puts one object in the first scene, whose behaviour waits for holdSeconds and then loads the
 * first page in its list that is registered.
 */
#include "scenes/boot/StartScene.h"

#include "engine/core/Engine.h"
#include "scenes/SceneIndex.h"

namespace scenes {

namespace {

// Waits a moment on the title, then moves on to the first page that exists.
class StartSequence : public engine::Behaviour {
  public:
    float holdSeconds = 1.f;

    // Next is found by its text name, so a rename must also change this string and the LR_METHODS
    // entry.
    void Start() override { Invoke("Next", holdSeconds); }

    void Next() {
        auto& sm = engine::Engine::current().scenes();
        // The order is the preference: the run opens only when no "Menu" is registered.
        for (const char* page : {"Menu", "Game_Single_New"}) {
            if (sm.Has(page)) {
                engine::SceneManager::LoadScene(page);
                return;
            }
        }
        engine::Debug::LogWarning("Start: no page to open yet; staying on the title");
    }

    LR_METHODS(StartSequence, {"Next", &StartSequence::Next})
};

void BuildStartScene() {
    engine::GameObject* root = engine::GameObject::Create("StartSequence");
    root->AddComponent<StartSequence>();
}

}  // namespace

void RegisterStartScene(engine::SceneManager& scenes) {
    scenes.Register(kFirstSceneName, kFirstScene, BuildStartScene);
}

}  // namespace scenes
