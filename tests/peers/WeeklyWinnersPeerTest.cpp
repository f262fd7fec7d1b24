// The result day against the real database server: three winners written from the ranked players,
// the player's weekly score reset, and a second Sunday opening settling nothing more.
#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "online/DatabaseHandler.h"
#include "online/OnlineSession.h"
#include "online/dailyreward/DailyReward.h"
#include "platform/PlayerPrefs.h"
#include "platform/http/HttpService.h"
#include "progress/SaveData.h"
#include "tests/peers/Peers.h"

namespace {

using nlohmann::json;
using namespace std::chrono;

// Builds the reward object directly instead of loading a scene; tests seed the database, pass in a
// date and read back what was stored.
class WeeklyWinnersPeer : public peertest::OnlineFixture {
  protected:
    DailyReward* page() {
        engine::Engine::BuildScope scope(eng);
        auto* obj = engine::GameObject::Create("DailyReward");
        auto* dr = obj->AddComponent<DailyReward>();
        // No scene wires the label here, so a Text on the same object stands in for it.
        dr->TimeLeft = obj->AddComponent<engine::Text>();
        return dr;
    }
    // Runs 480 frames, 8 s of game time, for the page's timed steps, then keeps pumping until no
    // request is in flight, so that later reads see finished writes.
    void settle() {
        for (int i = 0; i < 8 * 60; ++i) {
            eng.RunFrame(1.f / 60.f);
            if (i % 4 == 0) std::this_thread::sleep_for(milliseconds(2));
        }
        until([] { return platform::http::HttpService::Client()->InFlight() == 0; });
    }
    json stored(const std::string& path) {
        return json::parse(peertest::PeerGet(peertest::Peers()->databaseUrl + path));
    }
};

TEST_F(WeeklyWinnersPeer, SundayWritesThreeWinnersResetsTheScoreAndSettlesTheWeekOnce) {
    ASSERT_TRUE(peertest::Peers());
    auto* auth = online::OnlineSession::Auth();
    bool done = false;
    auth->CreateUserWithEmailAndPassword("me@example.org", "secret12",
                                         [&](const auto& r) { done = r.ok(); });
    ASSERT_TRUE(until([&] { return done; }));
    const std::string myId = auth->CurrentUser()->UserId;
    SaveData& profile = SaveData::Instance();
    profile.logedin = true;
    profile.email = "me@example.org";
    profile.username = "Me";
    platform::PlayerPrefs::SetInt("Distanceata", 777);
    // Ranked by score these are Me 777, Bo/B 30, Cy 20 and Ann.Lee 10, so Ann.Lee is the one left
    // out. Bo/B matters because a slash may stand in a name but not in a database key.
    json users = {
        {"a", {{"Name", "Ann.Lee"}, {"EmailID", "a@x"}, {"CandiScore", 10}, {"dpUrl", ""}}},
        {"b", {{"Name", "Bo/B"}, {"EmailID", "b@x"}, {"CandiScore", 30}, {"dpUrl", ""}}},
        {"c", {{"Name", "Cy"}, {"EmailID", "c@x"}, {"CandiScore", 20}, {"dpUrl", "cc"}}},
        {myId, {{"Name", "Me"}, {"EmailID", "me@example.org"}, {"CandiScore", 777}, {"dpUrl", ""}}},
    };
    peertest::PeerSend("PUT", peertest::Peers()->databaseUrl + "users.json", users.dump());

    DailyReward* dr = page();
    // Noon UTC leaves the local date on Sunday for offsets from -12 to just under +12 hours.
    dr->ApplyNetTime(sys_days{2020y / December / 6} + 12h);  // a Sunday (UTC and most zones)
    settle();
    const json winners = stored("winners.json");
    ASSERT_TRUE(winners.is_object()) << winners.dump();
    ASSERT_EQ(winners.size(), 3u);
    std::map<int, std::string> byPosition;
    // Winners are collected by their position member, since the object iterates in key order and
    // the keys are made by the game.
    for (const auto& [key, w] : winners.items()) {
        byPosition[w["position"].get<int>()] =
            w["Name"].get<std::string>() + " " + w["candies"].get<std::string>();
        // rfind with start 0 can only match at the beginning, so this tests that the key starts
        // with "winner" and its position.
        EXPECT_EQ(key.rfind("winner" + std::to_string(w["position"].get<int>()), 0), 0u) << key;
        // These are characters the realtime database does not accept in keys, or that would split
        // the path.
        EXPECT_EQ(key.find_first_of("./$#[]"), std::string::npos) << key;
    }
    EXPECT_EQ(byPosition,
              (std::map<int, std::string>{{1, "Me 777"}, {2, "Bo/B 30"}, {3, "Cy 20"}}));
    // The reset has to reach both copies of the score: the local preference here and the server's
    // record below.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Distanceata"), 0);
    EXPECT_EQ(stored("users/" + myId + ".json")["CandiScore"], 0);

    // The same Sunday again: already settled.
    DatabaseHandler::ResetClassState();
    dr->ApplyNetTime(sys_days{2020y / December / 6} + 18h);
    settle();
    EXPECT_EQ(stored("winners.json").size(), 3u);
}

}  // namespace
