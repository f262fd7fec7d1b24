// levelSelectionUI — the buttons of the level selection page, hit by a ray from `_camera`:
// "replay" (to the game-mode page), "charSelection", "home", "closeMission" (closes the popup) and
// "playMissionBtn" (starts the mission run in "Game_Single_New"), each after its short delay for
// the press effect. Nothing answers while the friends popup is open.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

namespace engine {
class Camera;
}

class levelSelectionUI : public engine::Behaviour {
  public:
    static inline engine::Ref<levelSelectionUI> mee;
    // The friends layer's popup flag (`MainMenu.IsFBPopupOpened`); no friends layer sets it here.
    static inline bool IsFBPopupOpened = false;
    static void ResetClassState() {
        mee.reset();
        IsFBPopupOpened = false;
    }
    LR_CLASS_STATE(levelSelectionUI);

    engine::Ref<engine::Camera> _camera;

    void gotoCharSelection();
    void gotoHome();
    void gotoGamesingle();
    void closePop();
    // Acts on the button of that name as a tap would.
    void Pressed(const std::string& name);

    void Awake() override { mee = this; }
    void OnDestroy() override;
    void Update() override;

    LR_METHODS(levelSelectionUI, {"gotoCharSelection", &levelSelectionUI::gotoCharSelection},
               {"gotoHome", &levelSelectionUI::gotoHome},
               {"gotoGamesingle", &levelSelectionUI::gotoGamesingle},
               {"closePop", &levelSelectionUI::closePop})
};
