#include "bots/AttractDemo.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

#include <unistd.h>

#include "bots/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/MenuPage.h"
#include "platform/Application.h"
#include "platform/DataFolder.h"
#include "platform/LinkOpener.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "progress/SaveData.h"

namespace bots {

namespace fs = std::filesystem;

namespace {

// A fresh, empty folder under `parent` (made if missing); nothing when it cannot be made.
std::optional<fs::path> MakeScratchFolder(const fs::path& parent) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    std::string pattern = (parent / "demo-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return std::nullopt;
    return fs::path(pattern);
}

fs::path ScratchParent() {
    if (!AttractDemo::scratchParent.empty()) return AttractDemo::scratchParent;
    const auto cache = platform::ResolveCacheFolder(platform::EnvironmentPaths::FromProcess());
    return cache ? *cache : fs::temp_directory_path();
}

engine::GameObject* UiChild(engine::GameObject* parent, const char* name, engine::Vector2 anchor,
                            engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* obj = engine::GameObject::Create(name);
    obj->transform().SetParent(&parent->transform(), false);
    auto* rt = obj->AddComponent<engine::RectTransform>();
    rt->SetAnchor(anchor);
    rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->setAnchoredPosition(pos);
    return obj;
}

}  // namespace

AttractDemo::AttractDemo() = default;
AttractDemo::~AttractDemo() = default;

void AttractDemo::Awake() {
    if (live_ && live_ != this) {  // one demo at a time
        engine::Destroy(&gameObject());
        return;
    }
    live_ = this;
    engine::DontDestroyOnLoad(&gameObject());
    if (!enterScratch()) {
        engine::Debug::LogError("Demo run skipped: no scratch folder for its progress");
        stopping_ = true;
        engine::Destroy(&gameObject());
        return;
    }
    installInput();
    buildBanner();
    MenuPage::isSinglePlayer = true;
    engine::SceneManager::LoadScene(kRunScene);
}

// The player's files are copied, not moved: the demo reads the player's character and progress,
// and writes only the copies.
bool AttractDemo::enterScratch() {
    const std::string data = platform::Application::persistentDataPath();
    const auto folder = MakeScratchFolder(ScratchParent());
    if (!folder) return false;
    scratch_ = *folder;
    std::error_code ec;
    if (!data.empty())
        for (const auto& entry : fs::directory_iterator(data, ec)) {
            // The scratch folder may itself lie in the data folder: never copy it into itself.
            const auto [end, inside] = std::mismatch(entry.path().begin(), entry.path().end(),
                                                     scratch_.begin(), scratch_.end());
            if (end == entry.path().end()) continue;
            std::error_code copyError;
            fs::copy(entry.path(), scratch_ / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing, copyError);
            if (copyError)
                engine::Debug::Log("Demo run: ", entry.path().string(), " not copied (",
                                   copyError.message(), ")");
        }
    savedRecord_ = std::make_unique<SaveData>(SaveData::Instance());
    store_ = std::make_unique<platform::PreferenceStore>(scratch_ /
                                                         platform::PreferenceStore::kFileName);
    storeInstalled_ = std::make_unique<platform::PlayerPrefsInstaller>(*store_);
    services_ = std::make_unique<platform::ApplicationServices>(
        scratch_, platform::Application::settings(),
        std::make_unique<platform::RecordingLinkOpener>());
    return true;
}

void AttractDemo::leaveScratch() {
    if (scratch_.empty()) return;
    // Newest first: the services and the store installed last go first, putting back the ones
    // they covered.
    services_.reset();
    storeInstalled_.reset();
    store_.reset();
    if (savedRecord_) SaveData::Instance() = *savedRecord_;
    savedRecord_.reset();
    std::error_code ec;
    fs::remove_all(scratch_, ec);
    scratch_.clear();
}

void AttractDemo::installInput() {
    engine::Engine& e = engine::Engine::current();
    previousHook_ = e.inputHook();
    bot_ = InstallAutoplay(e);
    bot_->runSeconds = demoSeconds;
    auto botFeed = e.inputHook();
    // The window's events, the input script and the hook that was there have all been delivered
    // when the hook runs; the bot's own swipes play only after it. So a key, press or release seen
    // here is a person's, never the bot's.
    e.SetInputHook([this, previous = previousHook_, botFeed](engine::InputState& input) {
        if (previous) previous(input);
        if (input.anyKeyDown() || input.pointerUp()) woken_ = true;
        if (!woken_ && botFeed) botFeed(input);
    });
}

void AttractDemo::buildBanner() {
    engine::GameObject* canvas = engine::GameObject::Create("DemoCanvas");
    canvas->transform().SetParent(&transform(), false);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 90;
    engine::GameObject* band = UiChild(canvas, "DemoBanner", {0.5f, 1.f}, {0, -40}, {720, 96});
    auto* back = band->AddComponent<engine::Image>();
    back->setColor(engine::Color{0.02f, 0.03f, 0.08f, 0.72f});
    back->raycastTarget = false;
    engine::GameObject* label = UiChild(band, "DemoBannerLabel", {0.5f, 0.5f}, {0, 0}, {720, 96});
    auto* text = label->AddComponent<engine::Text>(kBanner);
    text->fontSize = 48;
    text->bold = true;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    text->setColor(engine::Color{1.f, 0.84f, 0.2f});
}

void AttractDemo::Update() {
    if (stopping_) return;
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    if (scene == kRunScene) runSeen_ = true;
    played_ += engine::Time::unscaledDeltaTime();
    // The run over (its result page, or any page the run leads to) or played long enough.
    const bool runOver = runSeen_ && scene != kRunScene;
    if (woken_ || runOver || played_ >= demoSeconds) Stop();
}

void AttractDemo::Stop() {
    if (stopping_) return;
    stopping_ = true;
    engine::SceneManager::LoadScene(kMenuScene);
    engine::Destroy(&gameObject());
}

void AttractDemo::OnDestroy() {
    if (live_ != this) return;
    live_ = nullptr;
    if (bot_) {
        bot_.reset();  // clears the engine's hook
        engine::Engine::current().SetInputHook(previousHook_);
    }
    leaveScratch();
}

void StartAttractDemo() {
    if (AttractDemo::running()) return;
    engine::GameObject::Create("AttractDemo")->AddComponent<AttractDemo>();
}

}  // namespace bots
