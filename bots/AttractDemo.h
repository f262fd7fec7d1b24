// AttractDemo — the menu's demo run: the autoplay bot plays a run behind a "press any key" banner,
// and any input brings the menu back at once.
//
//     bots::StartAttractDemo();           // what the menu's idle watch (frontend::AttractMode)
//     calls bots::AttractDemo::running();       // true while a demo plays
//
// The demo lives on an object kept across scene loads. While it plays, the player's progress is
// out of its reach: the game's services point at a scratch data folder in the cache folder, made
// from a copy of the player's files, with a preference store of its own over it, and the live
// save record is put back as it was when the demo ends. Whatever the run writes (coins, keys,
// scores, missions) lands in the scratch folder, which is removed afterwards, so the stored files
// are byte-identical after a demo.
//
// The bot feeds its swipes through the engine's input hook, after whatever hook was there (a test's
// taps); a key, a press or a release that did not come from the bot ends the demo, as does the end
// of the run (leaving the run scene) or `demoSeconds` of play. Ending loads the menu again and puts
// back the services, the store and the input hook it found.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"

namespace engine {
class InputState;
}
namespace platform {
class ApplicationServices;
class PlayerPrefsInstaller;
class PreferenceStore;
}  // namespace platform
class SaveData;

namespace bots {

class AutoplayBot;

class AttractDemo : public engine::Behaviour {
  public:
    static constexpr const char* kRunScene = "Game_Single_New";
    static constexpr const char* kMenuScene = "Menu";
    static constexpr const char* kBanner = "press any key";

    // Where the scratch data folders go; empty: the user's cache folder.
    static inline std::filesystem::path scratchParent;
    static void ResetClassState() {
        scratchParent.clear();
        live_ = nullptr;
    }
    LR_CLASS_STATE(AttractDemo);

    static bool running() { return live_ != nullptr; }
    static AttractDemo* live() { return live_; }

    // Seconds of play before the demo gives the menu back by itself.
    float demoSeconds = 60.f;

    // The scratch data folder while the demo plays.
    const std::filesystem::path& scratch() const { return scratch_; }
    // Ends the demo now (as any input does): the menu comes back.
    void Stop();

    AttractDemo();
    ~AttractDemo() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool enterScratch();
    void leaveScratch();
    void installInput();
    void buildBanner();

    static inline AttractDemo* live_ = nullptr;

    std::filesystem::path scratch_;
    std::unique_ptr<platform::PreferenceStore> store_;
    std::unique_ptr<platform::PlayerPrefsInstaller> storeInstalled_;
    std::unique_ptr<platform::ApplicationServices> services_;
    std::unique_ptr<SaveData> savedRecord_;
    std::unique_ptr<AutoplayBot> bot_;
    std::function<void(engine::InputState&)> previousHook_;
    bool woken_ = false;
    bool stopping_ = false;
    bool runSeen_ = false;
    float played_ = 0;
};

// Starts a demo unless one plays already (the call the menu's idle watch is given).
void StartAttractDemo();

}  // namespace bots
