// PopupManager — the shared loading overlay that covers scene changes.
//
// The overlay is a spinning loading graphic (`loadingscreen`) over a full-screen board
// (`blurBoard`) that blocks the page. A page shows it just before it starts loading another scene;
// the arriving page hides it when it is created. The manager and its overlay objects survive scene
// loads, so the spinner keeps turning while the next scene loads. Reach it through the class-level
// `mee` and test it first: a scene started directly has no manager, and then callers simply skip
// the overlay.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class PopupManager : public engine::Behaviour {
  public:
    static inline engine::Ref<PopupManager> mee;
    static void ResetClassState() { mee.reset(); }
    LR_CLASS_STATE(PopupManager);

    engine::Ref<engine::GameObject> loadingscreen;  // the spinning loading graphic
    engine::Ref<engine::GameObject> blurBoard;      // the board behind it; pages test if it shows
    engine::Ref<engine::GameObject> timerPop;       // a further popup kept alive with the others
    bool needAnim = false;                          // true while the graphic spins

    void showLoadingAnim();
    void showLoadAnimBlur();
    void endLoadingAnim();
    void hideAllPopups();

    // Whether the blocking board is on screen (false when there is none).
    bool blurBoardShown() const;

    void Start() override;
    // The spin: 3 degrees about z on every interface pass while `needAnim`.
    void OnGUI() override;
    void OnDestroy() override;

  private:
    static void setShown(const engine::Ref<engine::GameObject>& obj, bool shown);
};
