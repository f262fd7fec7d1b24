/*
 * Runs a page where the player browses character models, buys locked ones with stored coins and
 * goes on to a run. A next or previous click only records a made-up swipe in `currentSwipe`;
 * LateUpdate reads it when the mouse button is released, moves the shared `index`, slides the view
 * and refreshes the price, name and buttons. `charLockList` is read from the preferences when the
 * page opens, written back after a purchase, and decides which buttons show. The run starts in two
 * delayed steps, checkMsgs and then waittoload, which hands over to the loading scene.
 */
#include "frontend/characterSelTween.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/Loading.h"
#include "frontend/MenuBgSound.h"
#include "frontend/MenuPage.h"
#include "frontend/PageLinks.h"
#include "frontend/PopupManager.h"
#include "frontend/SoundManager.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "promo/AdManager.h"
#include "promo/admanager.h"

using engine::EaseType;
using engine::Tween;
using platform::PlayerPrefs;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace

void characterSelTween::setText(const engine::Ref<engine::GameObject>& obj,
                                const std::string& text) {
    if (!obj) return;
    if (auto* t = obj->GetComponent<engine::Text>()) t->text = text;
}

void characterSelTween::play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioClip(clip, 0.6f);
}

// An index outside the list reads as 0, which means locked.
int characterSelTween::lockAt(int i) const {
    return i >= 0 && i < static_cast<int>(charLockList.size()) ? charLockList[i] : 0;
}

// The sprite itself carries the state: checkCharacterLocks sets it and charsCoinsChecker asks here
// whether a press means play. A missing button, image or play picture counts as not showing play.
bool characterSelTween::showsPlay() const {
    if (!playOrBuy) return false;
    const auto* image = playOrBuy->GetComponent<engine::Image>();
    return image && playTexture && image->sprite == playTexture;
}

void characterSelTween::Awake() {
    frontend::CharacterPageOpened();  // the next revive costs one key again
    const int n = static_cast<int>(MainChars.size());
    // This is the last valid index, not a count: 6 models give 5.
    TOTAL = n - 1;
    if (PopupManager::mee) PopupManager::mee->hideAllPopups();
    mee = this;
    // `index` is static and outlives the page, so it has to be put back to the first character
    // here.
    index = 0;
    if (playOrBuy)
        if (auto* image = playOrBuy->GetComponent<engine::Image>()) image->sprite = buyTexture;
    engine::Debug::Log("totalChars", n);
    // A stored list is used as stored; an absent one locks everyone but the first.
    charLockList = PrefsX::GetIntArray(GameEnums::charsLockStatus, 0, n);
    // With neither a stored list nor models, max() still makes one entry, which keeps the write to
    // element 0 below in bounds.
    if (charLockList.empty()) charLockList.assign(static_cast<std::size_t>(std::max(n, 1)), 0);
    charLockList[0] = 1;
    manageCharData();
    // The delay grows before it is used, so from 0.3 the first element waits 0.6 s, the second 0.9
    // s. An empty entry ends the loop, and the elements after it get no entrance.
    for (const auto& element : allElements) {
        if (!element) break;
        _dealy += 0.3f;
        Tween::ScaleFrom(element.get(), engine::Vector3{0, 0, 0}).Time(1).Delay(_dealy).Start();
    }
    checkCharacterLocks();
    // Must come before the key label is filled, so that a player without a stored key count sees
    // 1.
    if (!PlayerPrefs::HasKey(GameEnums::Keys)) PlayerPrefs::SetInt(GameEnums::Keys, 1);
    setText(TotalCoins, std::to_string(PlayerPrefs::GetInt(GameEnums::Coins)));
    setText(TotalKeys, std::to_string(PlayerPrefs::GetInt(GameEnums::Keys)));
    gameToLoad = MenuPage::isSinglePlayer ? "Game_Single_New" : "Game";
    SetShown(prevButton, false);
}

void characterSelTween::OnDestroy() {
    // Clears the reference only while it still points here, so a newer page that has already
    // registered itself is kept.
    if (mee.get() == this) mee.reset();
}

void characterSelTween::Start() {
    // An interstitial as the page opens, when the bridge allows one now (it paces them itself).
    if (admanager::instance) admanager::instance->ShowGenericVideoAd();
    // Empties `loadImage` from full to nothing after a one-second wait; checkMsgs fills it again
    // on the way out.
    Tween::Value(&gameObject(), 1.f, 0.f)
        .Time(0.5f)
        .Delay(1)
        .Ease(EaseType::Linear)
        .OnUpdate("RotateAmount", this)
        .Start();
    if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Upgrade, 1, 0);
}

void characterSelTween::LateUpdate() {
    // Comes first so that `charSelected` follows an index moved in this same frame: index 0 gives
    // "Player1", index 2 gives "Player3".
    releaseHandling();
    charSelected = "Player" + std::to_string(index + 1);
}

void characterSelTween::releaseHandling() {
    if (engine::Input::GetMouseButtonDown(0))
        engine::Debug::Log("press at ", index, " ", charSelected);
    // Any release gets past this point, wherever the pointer is, and so refreshes the page even
    // when nothing moves.
    if (!engine::Input::GetMouseButtonUp(0)) return;
    // ButtonClick stores (-5, 5) for next and (5, 5) for previous, so the sign of x picks the
    // direction and (0, 0) moves nothing.
    if (currentSwipe.x < 0 && currentSwipe.y > -0.5f) {
        if (index < TOTAL) ++index;
        ChangeChars("left");
    } else if (currentSwipe.x > 0 && currentSwipe.y > -0.5f) {
        if (index > 0) --index;
        ChangeChars("right");
    }
    SetShown(prevButton, index > 0);
    SetShown(nextButton, index < TOTAL);
    // The order matters: this writes the price, and checkCharacterLocks then replaces it with
    // "Select" for an unlocked character. Swapped, the price would stay on show.
    manageCharData();
    checkCharacterLocks();
    // Without this reset the next release anywhere would move the view again.
    currentSwipe = {0, 0};
}

// An index past the end of either list leaves that label with its previous text.
void characterSelTween::manageCharData() {
    if (index < static_cast<int>(priceArray.size()))
        setText(prices, std::to_string(priceArray[static_cast<std::size_t>(index)]));
    if (index < static_cast<int>(charNamesArray.size()))
        setText(charNames, charNamesArray[static_cast<std::size_t>(index)]);
}

// Index 0 counts as unlocked whatever the list says. `playOrBuy` and `newplayBtn` are shown in
// turn, one for a locked character and the other for an unlocked one, while `playBtn` shows in
// both cases.
void characterSelTween::checkCharacterLocks() {
    engine::Debug::Log("lock ", lockAt(index), " at ", index);
    auto* image = playOrBuy ? playOrBuy->GetComponent<engine::Image>() : nullptr;
    if (index != 0 && lockAt(index) != 1) {
        if (image) image->sprite = buyTexture;
        manageCharData();  // the price
        SetShown(playBtn, true);
        SetShown(playOrBuy, true);
        SetShown(newplayBtn, false);
    } else {
        if (image) image->sprite = playTexture;
        SetShown(playBtn, true);
        SetShown(playOrBuy, false);
        SetShown(newplayBtn, true);
        setText(prices, "Select");
        engine::Debug::Log("can proceed with this char ", index);
    }
}

void characterSelTween::ButtonClick(std::string _nmaeObj) {
    if (_nmaeObj == "backBbtn") {
        play(BtnSound);
        frontend::GoToGameMode();
    }
    if (_nmaeObj == "playOrBuys") charsCoinsChecker();
    if (_nmaeObj == "home") {
        play(BtnSound);
        Invoke("goBack", 0.3f);
    }
    engine::Debug::Log(index, " _nmaeObj ", _nmaeObj);
    // Only the next and previous names set a swipe after this, so the release that follows another
    // button refreshes the page without moving it.
    currentSwipe = {0, 0};
    if (_nmaeObj == "nextBtn") {
        currentSwipe = {-5, 5};
        play(swipeCharSound);
    }
    if (_nmaeObj == "prevBtn") {
        currentSwipe = {5, 5};
        play(swipeCharSound);
    }
    if (_nmaeObj == "StoreButton") {
        play(BtnSound);
        Invoke("gotoStore", 0.3f);
    }
}

// Expects `index` to have been moved already. This object slides to 3 beyond the z of the model
// now selected: a model at z 10 sends it to 13.
void characterSelTween::ChangeChars(std::string_view str) {
    const auto model = [this](int i) -> engine::GameObject* {
        return i >= 0 && i < static_cast<int>(MainChars.size()) ? MainChars[i].get() : nullptr;
    };
    engine::GameObject* shown = model(index);
    if (!shown) return;
    const float z = shown->transform().position().z + 3;
    if (str == "left") {
        shown->SetActive(true);
        Tween::MoveTo(&gameObject(), engine::Axes{.z = z})
            .Time(0.5f)
            .Ease(EaseType::Linear)
            .Start();
        engine::Debug::Log("Move Left");
    } else if (str == "right") {
        // The model just left is one above the new index. It is hidden after 1 s, when the
        // half-second slide is over.
        if (engine::GameObject* left = model(index + 1)) StartCoroutine(AfterDelayPrev(left, 1));
        Tween::MoveTo(&gameObject(), engine::Axes{.z = z})
            .Time(0.5f)
            .Ease(EaseType::Linear)
            .Start();
    }
}

// Hides both models and `InfoBox` after a wait. `aa` is taken by value because a reference
// parameter could dangle once the coroutine is suspended, and the size test guards the read of
// `MainChars`.
engine::Coroutine characterSelTween::AfterDelayPrev(engine::Ref<engine::GameObject> aa,
                                                    float _delay) {
    co_await engine::WaitForSeconds(_delay);
    // Only if the player has not come back to it meanwhile.
    if (aa && (index >= static_cast<int>(MainChars.size()) || MainChars[index] != aa))
        aa->SetActive(false);
}

// Slides the first child of `InfoBox` in during the first 0.5 s and out from 1 s to 1.5 s; the box
// itself is hidden at 1.7 s, after both moves have ended.
void characterSelTween::showInfo(const std::string& message) {
    SetShown(InfoBox, true);
    if (InfoBox && InfoBox->transform().childCount() > 0) {
        engine::GameObject* box = &InfoBox->transform().GetChild(0)->gameObject();
        Tween::MoveLocalTo(box, engine::Axes{.y = -120.f})
            .Time(0.5f)
            .Ease(EaseType::OutBack)
            .Start();
        Tween::MoveLocalTo(box, engine::Axes{.y = -820.f})
            .Time(0.5f)
            .Delay(1)
            .Ease(EaseType::InBack)
            .Start();
    }
    if (InfoBox) StartCoroutine(AfterDelayPrev(InfoBox, 1.7f));
    setText(charUnlockedTxt, message);
}

// Handles buying first and playing second. An unlocked character skips both purchase branches.
// With 500 coins and a price of 300, 200 is stored at once, while the label counts down to it over
// a second.
void characterSelTween::charsCoinsChecker() {
    const int C = PlayerPrefs::GetInt(GameEnums::Coins);
    const int P = index < static_cast<int>(priceArray.size())
                      ? priceArray[static_cast<std::size_t>(index)]
                      : 0;
    const int L = lockAt(index);
    engine::Debug::Log("buy or play ", index, " lock ", L, " coins ", C, " price ", P);
    if (C < P && L == 0) {
        showInfo(" Not Enough Coins");
        play(BtnSound);
    } else if (C >= P && L == 0) {
        PlayerPrefs::SetInt(GameEnums::Coins, C - P);
        charLockList[static_cast<std::size_t>(index)] = 1;
        PrefsX::SetIntArray(GameEnums::charsLockStatus, charLockList);
        // The count starts from the number on the label, which may still be running from an
        // earlier purchase. Without a label, `oldVal` keeps its last value.
        if (TotalCoins)
            if (auto* t = TotalCoins->GetComponent<engine::Text>())
                oldVal = std::atoi(t->text.c_str());
        Tween::Value(&gameObject(), static_cast<float>(oldVal), static_cast<float>(C - P))
            .Time(1)
            .Ease(EaseType::OutQuad)
            .OnUpdate([self = engine::Ref<characterSelTween>(this)](float v) {
                if (self) self->tweenOnUpdateCallBack(v);
            })
            .Start();
        const std::string name = index < static_cast<int>(charNamesArray.size())
                                     ? charNamesArray[static_cast<std::size_t>(index)]
                                     : std::string();
        showInfo(name + " Unlocked");
        play(UnlockSound);
    }
    // In the call that makes a purchase the sprite is still the buy picture, since only
    // checkCharacterLocks swaps it later, so buying does not also start the run.
    if (showsPlay()) {
        play(UnlockSound);
        // The menu music stops here once the menu has its own music object.
        Invoke("checkMsgs", 0.3f);
    }
}

// The cast drops the fraction, so 349.8 shows as 349.
void characterSelTween::tweenOnUpdateCallBack(float newValue) {
    oldVal = static_cast<int>(newValue);
    setText(TotalCoins, std::to_string(oldVal));
}

void characterSelTween::RotateAmount(float currentVal) {
    if (!loadImage) return;
    if (auto* image = loadImage->GetComponent<engine::Image>()) image->fillAmount = currentVal;
}

void characterSelTween::goBack() {
    engine::SceneManager::LoadScene("Menu");
}

void characterSelTween::gotoStore() {
    SetShown(charLoader, true);
    if (PopupManager::mee) PopupManager::mee->showLoadingAnim();
    engine::SceneManager::LoadSceneAsync("StorePage");
}

// The fill takes 0.5 s and waittoload follows after 1.1 s, so the image is full before the scene
// changes.
void characterSelTween::checkMsgs() {
    frontend::SetRacePlaying();
    SetShown(charLoader, true);
    Tween::Value(&gameObject(), 0.f, 1.f)
        .Time(0.5f)
        .Ease(EaseType::Linear)
        .OnUpdate("RotateAmount", this)
        .Start();
    Invoke("waittoload", 1.1f);
}

void characterSelTween::waittoload() {
    if (MenuBgSound* music = MenuBgSound::Current()) music->StopSound();
    // Has to be set before the loading scene is opened, since it names the run scene to go to.
    Loading::levelName = gameToLoad;
    engine::SceneManager::LoadScene("LoadingScene");
}
