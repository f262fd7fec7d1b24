// characterSelTween — the character selection page of the scene "characterSelection".
//
// Besides driving the page, it owns the two class-level choices that the run reads when it starts:
// `charSelected`, the template name of the chosen character ("Player" followed by its number from
// 1), and `gameToLoad`, the run scene the page will load ("Game_Single_New" for a single-player
// run, "Game" for a race). Both outlive the page. The run's track builder falls back to "Player1"
// when `charSelected` is empty.
//
// The player browses with "nextBtn" / "prevBtn" (the view moves on the release of the press), buys
// a locked character with coins from "CoinsEarned" ("playOrBuys"), and starts the run with an
// unlocked one (the same button, or "newplayBtn"). A purchase press never starts the run; the next
// press does. "StoreButton" opens the coin store, "home" the menu, "backBbtn" the game-mode page.
// The page's buttons call ButtonClick with their names; the release handling runs after them in
// the same frame (LateUpdate), so a next or previous press moves the view on its own release.
// In race mode (`isSinglePlayer` false) play starts the race scene "Game" through the loading
// scene just as a single run starts "Game_Single_New".
// When the page first runs it asks the advert bridge for an interstitial (the bridge decides
// whether one may show now) and reports the page to the session controller.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

class characterSelTween : public engine::Behaviour {
  public:
    static inline engine::Ref<characterSelTween> mee;
    static inline int index = 0;
    static inline std::string charSelected;
    static inline std::string gameToLoad;
    static void ResetClassState() {
        mee.reset();
        index = 0;
        charSelected.clear();
        gameToLoad.clear();
    }
    LR_CLASS_STATE(characterSelTween);

    // --- Scene settings ---
    std::vector<engine::Ref<engine::GameObject>> MainChars;  // the models, in browsing order
    std::vector<int> priceArray;
    std::vector<std::string> charNamesArray;
    engine::Ref<engine::GameObject> prices, charNames, TotalCoins, TotalKeys, charUnlockedTxt;
    engine::Ref<engine::GameObject> playOrBuy, playBtn, newplayBtn, prevButton, nextButton;
    engine::Ref<engine::GameObject> InfoBox, charLoader, loadImage;
    std::vector<engine::Ref<engine::GameObject>> allElements;
    std::shared_ptr<engine::Sprite> buyTexture, playTexture;
    std::shared_ptr<engine::AudioClip> BtnSound, swipeCharSound, UnlockSound;

    // --- Page state ---
    int TOTAL = 0;
    std::vector<int> charLockList;
    float _dealy = 0.3f;
    engine::Vector2 currentSwipe{0, 0};
    int oldVal = 0;

    void ButtonClick(std::string _nmaeObj);
    void charsCoinsChecker();
    void ChangeChars(std::string_view str);
    void checkCharacterLocks();
    void manageCharData();
    void RotateAmount(float currentVal);
    void tweenOnUpdateCallBack(float newValue);
    engine::Coroutine AfterDelayPrev(engine::Ref<engine::GameObject> aa, float _delay);
    void goBack();
    void gotoStore();
    void checkMsgs();
    void waittoload();
    // Whether the buy-or-play button shows the play picture.
    bool showsPlay() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    LR_METHODS(characterSelTween, {"ButtonClick", &characterSelTween::ButtonClick},
               {"goBack", &characterSelTween::goBack}, {"gotoStore", &characterSelTween::gotoStore},
               {"checkMsgs", &characterSelTween::checkMsgs},
               {"waittoload", &characterSelTween::waittoload},
               {"RotateAmount", &characterSelTween::RotateAmount})

  private:
    void releaseHandling();
    void showInfo(const std::string& message);
    void setText(const engine::Ref<engine::GameObject>& obj, const std::string& text);
    void play(const std::shared_ptr<engine::AudioClip>& clip);
    int lockAt(int i) const;
};
