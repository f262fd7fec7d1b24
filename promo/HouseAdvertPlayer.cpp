/*
 * Runs one full-screen house advert at a time over an overlay built once in Awake. Opening saves
 * the time scale and volume, mutes and freezes the game, and picks the next card; Update then
 * counts real seconds until the advert may close or the clip has ended. Each way out passes
 * through finish, which restores the saved values before it reports the outcome. The current kind
 * serves as the busy flag: a show call is refused unless it is None.
 */
#include "promo/HouseAdvertPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace promo {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

constexpr int kOverPages = 950;  // over the pages and the loading overlay, under a screen fade
constexpr int kRoadStripes = 28;
constexpr int kCoins = 5;
constexpr float kHorizon = 430.f;  // reference pixels from the bottom

// Skips the call when the state already matches, since Update asks for the close button every
// frame.
void Show(const engine::Ref<GameObject>& obj, bool shown) {
    if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

}  // namespace

void HouseAdvertPlayer::Awake() {
    buildOverlay();
}

void HouseAdvertPlayer::buildOverlay() {
    GameObject* root = GameObject::Create("HouseAdvert");
    root->transform().SetParent(&transform(), false);
    root->AddComponent<engine::Canvas>()->sortingOrder = kOverPages;
    overlay_ = root;
    // The cover catches every press, so nothing under the advert reacts.
    ui::Cover("Backdrop", root, {0.02f, 0.03f, 0.08f, 1.f});

    GameObject* card = ui::Cover("Card", root, {0.1f, 0.14f, 0.3f, 1});
    card_ = card;
    ui::Label("Brand", card, {0.5f, 1}, {0, -40}, {800, 70}, "LANE RUSH", 60,
              engine::TextAnchor::UpperCenter, {1.f, 0.85f, 0.25f, 1});
    picture_ = ui::Picture("Picture", card, {0.5f, 0.5f}, {0, 30}, {340, 340}, nullptr);
    line_ = ui::Label("Line", card, {0.5f, 0}, {0, 60}, {1100, 60}, "", 38,
                      engine::TextAnchor::LowerCenter)
                ->GetComponent<engine::Text>();

    GameObject* clip = ui::Cover("Clip", root, {0.45f, 0.7f, 0.95f, 1});
    clip_ = clip;
    ui::Box("Ground", clip, {0.5f, 0}, {0, kHorizon * 0.5f}, {1280, kHorizon},
            {0.3f, 0.62f, 0.3f, 1});
    // Stripes and coins get placeholder places here; animateClip sets their size and position
    // before a clip is first seen.
    for (int i = 0; i < kRoadStripes; ++i)
        stripes_.push_back(
            ui::Box("Road" + std::to_string(i), clip, {0.5f, 0}, {0, 0}, {10, 10}, Color::White()));
    for (int i = 0; i < kCoins; ++i)
        coins_.push_back(
            ui::Picture("Coin" + std::to_string(i), clip, {0.5f, 0}, {0, 0}, {40, 40}, nullptr));
    clipPicture_ = ui::Picture("Runner", clip, {0.5f, 0}, {0, 170}, {260, 260}, nullptr);
    ui::Label("Brand", clip, {0.5f, 1}, {0, -30}, {800, 70}, "LANE RUSH", 56,
              engine::TextAnchor::UpperCenter, {1.f, 0.85f, 0.25f, 1});
    countdown_ = ui::Label("Countdown", clip, {0, 1}, {30, -30}, {400, 50}, "", 34,
                           engine::TextAnchor::UpperLeft)
                     ->GetComponent<engine::Text>();

    GameObject* close =
        ui::Box("CloseAdvert", root, {1, 1}, {-50, -50}, {64, 64}, {0.f, 0.f, 0.f, 0.55f});
    ui::Label("X", close, {0.5f, 0.5f}, {0, 0}, {64, 64}, "X", 38);
    close->AddComponent<engine::Button>()->onClick.AddListener([this] { Close(); });
    closeButton_ = close;
    root->SetActive(false);
}

int HouseAdvertPlayer::shownCount(Kind kind) const {
    return kind == Kind::Interstitial ? interstitials_ : kind == Kind::Rewarded ? rewarded_ : 0;
}

// An interstitial allows closing from 2 s on, a rewarded clip from its first frame. With no advert
// showing this is false, so Close does nothing.
bool HouseAdvertPlayer::closeAllowed() const {
    if (kind_ == Kind::Interstitial) return elapsed_ >= kCloseAfterSeconds;
    return kind_ == Kind::Rewarded;
}

bool HouseAdvertPlayer::ShowInterstitial() {
    if (kind_ != Kind::None) return false;
    ++interstitials_;
    open(Kind::Interstitial);
    return true;
}

// Wraps the outcome callback so that an early close is dropped silently; callers that must react
// to it use ShowRewardedOutcome.
bool HouseAdvertPlayer::ShowRewarded(std::function<void()> onEarned) {
    return ShowRewardedOutcome([onEarned = std::move(onEarned)](bool earned) {
        if (earned && onEarned) onEarned();
    });
}

bool HouseAdvertPlayer::ShowRewardedOutcome(std::function<void(bool earned)> finished) {
    if (kind_ != Kind::None) return false;
    ++rewarded_;
    // Stored only after the busy check, so a refused call cannot replace the callback of the clip
    // that is running.
    onFinished_ = std::move(finished);
    open(Kind::Rewarded);
    return true;
}

void HouseAdvertPlayer::open(Kind kind) {
    kind_ = kind;
    elapsed_ = 0.f;
    // Both values must be read before they are zeroed below, or finish would give back a frozen,
    // silent game.
    savedTimeScale_ = engine::Time::timeScale();
    savedVolume_ = engine::AudioListener::volume();
    engine::Time::SetTimeScale(0.f);
    engine::AudioListener::SetVolume(0.f);

    // Both advert kinds share one counter that wraps over the reel: with 3 cards the fourth advert
    // has counter 3 and takes card 0. The empty check also keeps the modulo from dividing by zero.
    const HouseAdvertCard card = reel.empty() ? HouseAdvertCard{} : reel[nextCard_ % reel.size()];
    ++nextCard_;
    if (auto* bg = card_->GetComponent<engine::Image>()) bg->setColor(card.background);
    picture_->GetComponent<engine::Image>()->sprite = card.picture;
    Show(picture_, card.picture != nullptr);
    line_->text = card.line.empty() ? "Run, jump and roll!" : card.line;
    clipPicture_->GetComponent<engine::Image>()->sprite = card.picture;
    Show(clipPicture_, card.picture != nullptr);
    // Coins carry the first card's picture, whichever card is being shown.
    if (!reel.empty())
        for (auto& coin : coins_)
            coin->GetComponent<engine::Image>()->sprite = reel.front().picture;

    Show(card_, kind == Kind::Interstitial);
    Show(clip_, kind == Kind::Rewarded);
    Show(closeButton_, kind == Kind::Rewarded);
    Show(overlay_, true);
    // Lays out the first frame at once, so the places and countdown of an earlier clip do not show
    // until the next Update.
    if (kind == Kind::Rewarded) animateClip();
}

bool HouseAdvertPlayer::Close() {
    if (!closeAllowed()) return false;
    finish(false);
    return true;
}

void HouseAdvertPlayer::finish(bool earned) {
    // The state is cleared and time and sound restored before the action runs. Otherwise an advert
    // started from it would be refused, or would save the zeros as the values to give back.
    kind_ = Kind::None;
    Show(overlay_, false);
    engine::Time::SetTimeScale(savedTimeScale_);
    engine::AudioListener::SetVolume(savedVolume_);
    // Taken out first: the action may show the next advert.
    std::function<void(bool)> action = std::exchange(onFinished_, nullptr);
    if (action) action(earned);
}

void HouseAdvertPlayer::Update() {
    if (kind_ == Kind::None) return;
    // Held at 0 even when a page arriving under the advert sets its own time scale.
    engine::Time::SetTimeScale(0.f);
    // Scaled time stands still at scale 0, so only the unscaled delta lets the advert progress.
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (kind_ == Kind::Interstitial) {
        Show(closeButton_, closeAllowed());
        if (closeAllowed() &&
            (closeItselfWhenAllowed || engine::Input::GetKeyDown(engine::KeyCode::Escape)))
            finish(false);
        return;
    }
    // The end is tested before Escape, so a press on the frame that reaches 5 s still earns the
    // reward. Returning after finish matters because its callback may already have opened another
    // advert.
    if (elapsed_ >= kClipSeconds) {
        finish(true);
        return;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        finish(false);
        return;
    }
    animateClip();
}

// The clip: road stripes and coins rushing from the horizon towards the viewer, the picture
// bouncing along, and the seconds left to the reward.
void HouseAdvertPlayer::animateClip() {
    const float t = elapsed_;
    // Climbs from 0 to 1 every 0.625 s and moves each stripe forward by up to one slot, 1/28 of
    // the depth.
    const float rush = std::fmod(t * 1.6f, 1.f);
    for (int i = 0; i < kRoadStripes; ++i) {
        const float depth = (static_cast<float>(i) + rush) / kRoadStripes;  // 0 far .. 1 near
        // Squaring fakes perspective: growth is slow at the horizon and fast near the viewer. At
        // depth 0.5 this is 0.25, giving a stripe 335 wide and 25.5 high at height 322.5.
        const float near = depth * depth;
        auto* rt = stripes_[static_cast<std::size_t>(i)]->GetComponent<engine::RectTransform>();
        rt->sizeDelta = {60.f + 1100.f * near, 8.f + 70.f * near};
        rt->setAnchoredPosition({0, kHorizon * (1.f - near)});
        const bool dark = i % 2 == 0;
        stripes_[static_cast<std::size_t>(i)]->GetComponent<engine::Image>()->setColor(
            dark ? Color{0.3f, 0.3f, 0.34f, 1} : Color{0.42f, 0.42f, 0.46f, 1});
    }
    for (int i = 0; i < kCoins; ++i) {
        // Coins run a fifth of a cycle apart, each cycle lasting about 1.43 s. At t = 1 coin 1 has
        // phase 0.9, so near is 0.81 and its size about 89.
        const float phase = std::fmod(t * 0.7f + static_cast<float>(i) / kCoins, 1.f);
        const float near = phase * phase;
        // Gives lanes -1, 0, 1, -1, 0 for the five coins; the sideways offset widens as a coin
        // comes closer.
        const float lane = static_cast<float>(i % 3 - 1);
        auto* rt = coins_[static_cast<std::size_t>(i)]->GetComponent<engine::RectTransform>();
        const float size = 16.f + 90.f * near;
        rt->sizeDelta = {size, size};
        rt->setAnchoredPosition({lane * (40.f + 420.f * near), kHorizon * (1.f - near) + size});
    }
    if (auto* rt = clipPicture_->GetComponent<engine::RectTransform>())
        rt->setAnchoredPosition(
            {std::sin(t * 1.3f) * 300.f, 170.f + std::abs(std::sin(t * 6.f)) * 40.f});
    // Rounded up, so the text starts at 5 and still reads 1 at 4.2 s, never 0 while the clip has
    // time left.
    const int left = std::max(0, static_cast<int>(std::ceil(kClipSeconds - t)));
    countdown_->text = "Reward in " + std::to_string(left);
}

}  // namespace promo
