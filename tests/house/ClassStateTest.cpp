// One call puts every class-level field back where the program started: each case below changes a
// field of a different class, and engine::ResetAllClassState() must undo all of them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "frontend/BGSoundManager.h"
#include "frontend/Loading.h"
#include "frontend/MenuPage.h"
#include "frontend/PopupManager.h"
#include "frontend/SoundManager.h"
#include "frontend/characterSelTween.h"
#include "frontend/mute.h"
#include "missions/LevelsManager.h"
#include "missions/missionsScript.h"
#include "progress/SaveData.h"
#include "promo/AdManager.h"

namespace {

struct FieldCase {
    std::string name;
    std::function<void()> change;  // to a value the program never starts with
    std::function<bool()> atStart;
};

// A case for a field whose start value is read now: the table below is built during static
// initialisation, before any test has touched a field.
template <class T>
FieldCase Changed(std::string name, T& field, T changed) {
    return {std::move(name), [&field, changed] { field = changed; },
            [&field, start = field] { return field == start; }};
}

const std::vector<FieldCase>& ValueCases() {
    static const std::vector<FieldCase> cases = {
        Changed("MenuPage::isSinglePlayer", MenuPage::isSinglePlayer, !MenuPage::isSinglePlayer),
        Changed("MenuPage::showSettings", MenuPage::showSettings, !MenuPage::showSettings),
        Changed("mute::mute1", mute::mute1, !mute::mute1),
        Changed("Loading::levelName", Loading::levelName, std::string("TryAgain")),
        Changed("characterSelTween::charSelected", characterSelTween::charSelected,
                std::string("Player7")),
        Changed("characterSelTween::gameToLoad", characterSelTween::gameToLoad,
                std::string("Game")),
        Changed("missionsScript::missionsEnabled", missionsScript::missionsEnabled,
                !missionsScript::missionsEnabled),
        Changed("missionsScript::missionNumber", missionsScript::missionNumber, 12),
        Changed("missionsScript::CoinsBefore", missionsScript::CoinsBefore, 340),
        Changed("missionsScript::totalLEVELS", missionsScript::totalLEVELS, 30),
        Changed("missionsScript::missionsUnlocked", missionsScript::missionsUnlocked, 9),
        Changed("missionsScript::missionPopShowing", missionsScript::missionPopShowing,
                !missionsScript::missionPopShowing),
        Changed("missionsScript::powerUpIndexes", missionsScript::powerUpIndexes,
                std::vector<int>{2, 0, 1}),
        {"SaveData::Instance()",
         [] {
             SaveData::Instance().UserCoins = 900;
             SaveData::Instance().username = "Changed";
             SaveData::Instance().isPlayerUnlocked.push_back(false);
         },
         [start = SaveData::Instance().ToJson()] {
             return SaveData::Instance().ToJson() == start;
         }},
    };
    return cases;
}
const std::vector<FieldCase>& kTakenAtStart = ValueCases();

TEST(ClassState, OneResetRestoresEveryChangedField) {
    for (const FieldCase& c : kTakenAtStart) c.change();
    for (const FieldCase& c : kTakenAtStart) EXPECT_FALSE(c.atStart()) << c.name << " unchanged";

    engine::ResetAllClassState();
    for (const FieldCase& c : kTakenAtStart) EXPECT_TRUE(c.atStart()) << c.name;
}

// The holders of live objects start empty; after a reset they are empty again even while their
// objects still live (a reset between sessions must not leave the last session's services held).
TEST(ClassState, OneResetEmptiesTheSingletonHolders) {
    engine::Engine e;
    engine::GameObject* obj = engine::GameObject::Create("services");
    SoundManager* sound = nullptr;
    BGSoundManager* music = nullptr;
    struct Holder {
        const char* name;
        std::function<void()> take;
        std::function<bool()> held;
    };
    const std::vector<Holder> holders = {
        // The sound services' holders are private: a held service is returned even while its
        // object is inactive, where a search of the scenes would not find it.
        {"SoundManager::_instance",
         [&sound] {
             sound = SoundManager::Instance();
             sound->gameObject().SetActive(false);
         },
         [&sound] { return SoundManager::Instance() == sound; }},
        {"BGSoundManager::_instance",
         [&music] {
             music = BGSoundManager::Instance();
             music->gameObject().SetActive(false);
         },
         [&music] { return BGSoundManager::Instance() == music; }},
        // With missions off the controller switches its own object off: it gets one of its own.
        {"missionsScript::mee",
         [] { engine::GameObject::Create("Missions")->AddComponent<missionsScript>(); },
         [] { return !!missionsScript::mee; }},
        {"LevelsManager::mee", [obj] { obj->AddComponent<LevelsManager>(); },
         [] { return !!LevelsManager::mee; }},
        {"AdManager::instance", [obj] { obj->AddComponent<AdManager>(); },
         [] { return !!AdManager::instance; }},
        {"PopupManager::mee",
         [obj, &e] {
             obj->AddComponent<PopupManager>();
             e.RunFrame(1.f / 60.f);  // it claims the holder in Start
         },
         [] { return !!PopupManager::mee; }},
    };
    for (const Holder& h : holders) h.take();
    for (const Holder& h : holders) EXPECT_TRUE(h.held()) << h.name << " not taken";

    engine::ResetAllClassState();
    for (const Holder& h : holders) EXPECT_FALSE(h.held()) << h.name;
}

TEST(ClassState, EveryClassRegistersItsResetOnce) {
    std::map<std::string, int> registered;
    for (const engine::ClassStateReset& entry : engine::ClassStateRegistry())
        ++registered[std::string(entry.owner)];
    for (const auto& [owner, count] : registered) EXPECT_EQ(count, 1) << owner;
    for (const char* owner :
         {"MenuPage", "mute", "Loading", "characterSelTween", "PopupManager", "SoundManager",
          "BGSoundManager", "missionsScript", "LevelsManager", "AdManager", "SaveData"})
        EXPECT_EQ(registered.count(owner), 1u) << owner;
}

}  // namespace
