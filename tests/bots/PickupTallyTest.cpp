// The bot's pickup tally: a contact counts only once the pickup rules have taken the object (a coin
// switched off, anything else sent back down the track), and only for what a runner collects.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bots/PickupTally.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::GameObject;

TEST(PickupTally, CountsOnlyWhatThePickupRulesTook) {
    engine::Engine eng;
    eng.AddSubsystem<engine::PhysicsWorld>();
    GameObject* body = GameObject::Create("Body");
    auto* tally = body->AddComponent<bots::PickupTally>();

    struct Case {
        const char* tag;
        void (*rules)(GameObject*);  // what the runner's contact table did to it
        bool counted;
    };
    const Case cases[] = {
        {"Coin", [](GameObject* o) { o->SetActive(false); }, true},
        {"Coin", [](GameObject*) {}, false},  // touched by a halted runner: still there
        {"Key",
         [](GameObject* o) {
             o->transform().setPosition({0, 1.5f, 300.f - 200.f});
         },
         true},
        {"Booster",
         [](GameObject* o) {
             o->transform().setPosition({0, 1.5f, 300.f - 100.f});
         },
         false},  // moved, but not sent back
        {"Hat", [](GameObject*) {}, false},
        {"Ground", [](GameObject* o) { o->SetActive(false); }, false},  // never collected
    };
    for (const Case& c : cases) {
        GameObject* pickup = GameObject::Create(c.tag);
        pickup->tag = c.tag;
        pickup->transform().setPosition({0, 1.5f, 300.f});
        auto* box = pickup->AddComponent<engine::BoxCollider>();
        box->setIsTrigger(true);
        tally->OnTriggerEnter(*box);
        c.rules(pickup);
    }
    eng.RunFrame(1.f / 60.f);
    std::map<std::string, int> expected;
    for (const Case& c : cases)
        if (c.counted) ++expected[c.tag];
    EXPECT_EQ(tally->counts(), expected);
    EXPECT_EQ(tally->count("Hat"), 0);

    // Candidates are judged once, after the frame they were met in.
    eng.RunFrame(1.f / 60.f);
    EXPECT_EQ(tally->count("Coin"), 1);
    EXPECT_TRUE(bots::PickupTally::Counts("CoinDoubler"));
    EXPECT_FALSE(bots::PickupTally::Counts("Obstacle"));
}

}  // namespace
