// HouseAdvertPlayer — the desktop back end of the advert bridge: the game's own house adverts.
//
// There are no advert networks on a desktop, so the bridge shows adverts of the game itself:
//   - an interstitial is a full-screen card (a character or a theme with a line of text) whose
//     close button appears after 2 s;
//   - a rewarded "video" is a short animated clip drawn by the renderer (a road rushing towards
//     the viewer with coins and the card's picture) with a visible countdown; its reward is earned
//     only when the clip has played to its end, and closing it early earns nothing.
// While an advert shows, the game's time scale is 0 and the master volume 0; both are given back
// when it closes. Adverts run on unscaled time (a headless run's fixed step). A headless run, which
// has nobody to press the close button, closes an interstitial as soon as its button appears.
// Escape (the back key) closes an advert whose close button shows; Close() does the same for bots.
//
// The cards come from the scene content (`reel`); without cards the overlay shows the game's name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Sprite;
class Text;
}  // namespace engine

namespace promo {

struct HouseAdvertCard {
    std::shared_ptr<engine::Sprite> picture;
    std::string line;
    engine::Color background{0.1f, 0.14f, 0.3f, 1};
};

class HouseAdvertPlayer : public engine::Behaviour {
  public:
    enum class Kind { None, Interstitial, Rewarded };

    static constexpr float kCloseAfterSeconds = 2.f;
    static constexpr float kClipSeconds = 5.f;

    std::vector<HouseAdvertCard> reel;
    bool closeItselfWhenAllowed = false;  // headless runs

    // Shows an advert unless one shows already (false then). `onEarned` runs once a rewarded clip
    // has played to its end, after time and sound are given back.
    bool ShowInterstitial();
    bool ShowRewarded(std::function<void()> onEarned);
    // The same clip, reporting its outcome either way: `finished(true)` once it played to its end,
    // `finished(false)` when it was closed early. Called exactly once per clip shown.
    bool ShowRewardedOutcome(std::function<void(bool earned)> finished);
    // Closes the advert if its close button shows (a rewarded clip may be closed early, earning
    // nothing). False when nothing closed.
    bool Close();

    Kind showing() const { return kind_; }
    bool closeAllowed() const;
    float elapsed() const { return elapsed_; }
    int shownCount(Kind kind) const;

    void Awake() override;
    void Update() override;

  private:
    void open(Kind kind);
    void finish(bool earned);
    void buildOverlay();
    void animateClip();

    Kind kind_ = Kind::None;
    float elapsed_ = 0.f;
    float savedTimeScale_ = 1.f;
    float savedVolume_ = 1.f;
    std::size_t nextCard_ = 0;
    int interstitials_ = 0, rewarded_ = 0;
    std::function<void(bool)> onFinished_;

    engine::Ref<engine::GameObject> overlay_, card_, clip_, closeButton_;
    engine::Ref<engine::Text> line_, countdown_;
    engine::Ref<engine::GameObject> picture_, clipPicture_;
    std::vector<engine::Ref<engine::GameObject>> stripes_, coins_;
};

}  // namespace promo
