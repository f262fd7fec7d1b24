// MultiSetup — the game-mode page of the scene "selectYourGameMode".
//
// The page's buttons are 3D objects with colliders, told apart by name. On a pointer press the page
// casts a ray from the main camera through the pointer and acts on the object hit:
//   "back"          (ignored while the loading board blocks the page) back to "Menu" through the
//                   loading scene, 0.5 s later so the press can show;
//   "singlePlayer"  single-player mode, missions off, then character selection 0.5 s later.
// `runwithFrndsFun` starts a race with friends (also from the sign-in hook, GSConfig). The
// class-level `myWorkIs` names the pending multiplayer action; the page sets it to "invitations"
// when it starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

class MultiSetup : public engine::Behaviour {
  public:
    static inline std::string myWorkIs;
    static void ResetClassState() { myWorkIs.clear(); }
    LR_CLASS_STATE(MultiSetup);

    engine::Ray ray;         // the last pointer ray
    engine::RaycastHit hit;  // the last hit (its pointers hold until the end of that frame)

    static void runwithFrndsFun();

    // Acts on a press that hit the object of this name.
    void onButtonHit(std::string_view name);
    void LoadLevelwithDealy();
    void _gotoCharSel();

    void Start() override;
    void Update() override;

    LR_METHODS(MultiSetup, {"LoadLevelwithDealy", &MultiSetup::LoadLevelwithDealy},
               {"_gotoCharSel", &MultiSetup::_gotoCharSel})

  private:
    // Casts the press through the main camera; the name of the object hit, if any.
    std::optional<std::string> pickAt(const engine::Vector3& screenPoint);
};
