// MenuPage — the main menu page of the scene "Menu".
//
// Besides driving the menu, the page owns the game-mode flag of the next run: `isSinglePlayer` is
// true for a single-player run and false for a race against other runners. The menu's play button,
// the game-mode page's single-player button and the level selection page set it; the race manager
// and the race-with-friends action clear it; character selection, the run HUD, runners and the
// track builder read it. The flag is class-level so it outlives every scene change.
//
// The page's buttons are 3D objects with colliders; a press casts the main camera's ray and acts
// on the name of the object hit ("Settings", "ach", "ledd", "sttingClose", "MG", "PlayButton",
// "privacy", and beyond those "Missions" for the level selection page). The page starts disabled
// and EnableMenuObj turns it on a second after the menu became interactive, so taps in that first
// second do nothing. Its creation steps (the ring, the buttons coming in, the title, the click and
// the music, the report to the session controller) wait for the splash video to end.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

namespace engine {
class AudioClip;
}

class MenuPage : public engine::Behaviour {
  public:
    static inline bool isSinglePlayer = true;
    // Whether the settings panel is shown.
    static inline bool showSettings = false;
    static void ResetClassState() {
        isSinglePlayer = true;
        showSettings = false;
    }
    LR_CLASS_STATE(MenuPage);

    // Where the settings panel waits while hidden (its y), out of sight and out of the ray's way.
    static constexpr float kSettingsAway = 30.f;

    // --- Scene settings ---
    engine::Ref<engine::GameObject> Player;                    // the menu's character
    engine::Ref<engine::GameObject> SettingsPop;               // the settings panel
    engine::Ref<engine::GameObject> settingsPatch;             // its backdrop
    engine::Ref<engine::GameObject> audioBtn;                  // the mute toggle in the panel
    engine::Ref<engine::GameObject> MgBtn;                     // the more-games button in the panel
    std::vector<engine::Ref<engine::GameObject>> allElements;  // buttons animated in, in order
    engine::Ref<engine::GameObject> sky;
    engine::Ref<engine::GameObject> title1;
    engine::Ref<engine::GameObject> loadImage;  // radial fill ring (an engine::Image)
    std::shared_ptr<engine::AudioClip> BtnSound;
    float Myangle = 0;

    float _dealy = 1;
    engine::Ray ray;
    engine::RaycastHit hit;

    void show(bool boo);
    void RotateAmountNew(float currentVal);
    void RotateAmount(float currentVal);
    void _gotoCharSel();
    // Acts on a press of the named object, as a tap on it does.
    void OnButtonHit(std::string_view name);
    // True once the creation steps ran (after the splash).
    bool created() const { return created_; }

    void Awake() override;
    void Start() override;
    void Update() override;

    LR_METHODS(MenuPage, {"_gotoCharSel", &MenuPage::_gotoCharSel},
               {"RotateAmount", &MenuPage::RotateAmount},
               {"RotateAmountNew", &MenuPage::RotateAmountNew})

  private:
    engine::Coroutine createAfterSplash();
    void pageCreated();
    void animateAllButtons();
    void titleEffect();
    void setFill(float amount);
    void playClick();
    bool created_ = false;
    bool entryRan_ = false;
};
