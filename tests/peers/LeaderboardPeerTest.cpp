// The leaderboard page against the real database server: ranking, own rank, rows, prizes,
// pictures and refresh.
#include "online/leaderboard/leaderbordScript.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "online/OnlineSession.h"
#include "platform/Crypto.h"
#include "platform/Picture.h"
#include "platform/http/HttpService.h"
#include "progress/SaveData.h"
#include "scenes/online/LeaderboardScene.h"
#include "tests/peers/Peers.h"

namespace {

using nlohmann::json;

// Drives the real page in a fixed order: seed the database, open the scene, then settle before
// reading any row. Seeding comes first because the page fetches its data once it is loaded.
class LeaderboardPeer : public peertest::OnlineFixture {
  protected:
    // A PUT replaces the whole node, so the seeded users are the only ones. With winners left null
    // nothing is written there, and the node stays absent after the fixture's wipe.
    void seed(const json& users, const json& winners = nullptr) {
        peertest::PeerSend("PUT", peertest::Peers()->databaseUrl + "users.json", users.dump());
        if (!winners.is_null())
            peertest::PeerSend("PUT", peertest::Peers()->databaseUrl + "winners.json",
                               winners.dump());
    }
    leaderbordScript* open() {
        scenes::online::RegisterLeaderboardScene(eng.scenes());
        eng.LoadSceneNow(scenes::online::kLeaderboardSceneName);
        return engine::FindObjectOfType<leaderbordScript>();
    }
    // Lets the page's fixed waits (4 s + 2 s ranking, 2 s winners) pass.
    void settle() {
        // 540 frames of 1/60 s give 9 s of game time, more than the 6 s the ranking needs. Every
        // fourth frame also sleeps 2 ms, 135 times in all, so that at least 270 ms of real time
        // pass for the server to answer.
        for (int i = 0; i < 9 * 60; ++i) {
            eng.RunFrame(1.f / 60.f);
            if (i % 4 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Builds one users record with an empty picture. Tests that need a different dpUrl overwrite
    // it, or write the record by hand to leave the member out.
    static json Player(const std::string& name, int score) {
        return {{"Name", name},
                {"EmailID", name + "@example.org"},
                {"CandiScore", score},
                {"dpUrl", ""}};
    }
    std::vector<std::string> rowNames(leaderbordScript* page) {
        std::vector<std::string> out;
        for (auto& t : page->Currentusernames) out.push_back(t->text);
        return out;
    }
};

TEST_F(LeaderboardPeer, RanksDescendingAndLeavesRowsAloneBelowSixPlayers) {
    ASSERT_TRUE(peertest::Peers());
    seed({{"a", Player("A", 10)}, {"b", Player("B", 30)}, {"c", Player("C", 20)}});
    auto* page = open();
    ASSERT_TRUE(page);
    settle();
    // The model is ranked even with three players; only the visible rows wait for a sixth. Scores
    // 10, 30, 20 for A, B, C become 30, 20, 10, giving B, C, A.
    EXPECT_EQ(page->players.usernames, (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(page->players.CandyScores, (std::vector<int>{30, 20, 10}));
    EXPECT_EQ(rowNames(page)[0], "-") << "fewer than 6 players: rows untouched";
    EXPECT_TRUE(page->loginbutton->activeSelf()) << "not signed in";
}

TEST_F(LeaderboardPeer, EqualScoresKeepTheAnswerOrderAndRowsFillFromSixPlayers) {
    ASSERT_TRUE(peertest::Peers());
    // The server answers in key order: k1 .. k7.
    seed({{"k1", Player("P1", 5)},
          {"k2", Player("P2", 9)},
          {"k3", Player("P3", 5)},
          {"k4", Player("P4", 9)},
          {"k5", Player("P5", 1)},
          {"k6", Player("P6", 5)},
          {"k7", Player("P7", 7)}});
    auto* page = open();
    settle();
    // The 9s come first as k2, k4, then the 7 of k7, then the 5s as k1, k3, k6, and last the 1 of
    // k5. Ties keep key order, which an unstable sort would not guarantee. The eighth row has no
    // player and keeps its "-".
    const std::vector<std::string> expected{"P2", "P4", "P7", "P1", "P3", "P6", "P5", "-"};
    EXPECT_EQ(rowNames(page), expected);
    EXPECT_EQ(page->currentCandies[0]->text, "9");
    EXPECT_EQ(page->currentCandies[6]->text, "1");
}

TEST_F(LeaderboardPeer, ASignedInPlayerMissingFromTheListIsAtPositionZero) {
    ASSERT_TRUE(peertest::Peers());
    auto* auth = online::OnlineSession::Auth();
    ASSERT_TRUE(auth);
    bool done = false;
    auth->CreateUserWithEmailAndPassword("me@example.org", "secret12",
                                         [&](const auto& r) { done = r.ok(); });
    // done turns true only for a successful result, so a refused sign-up also ends here, as a wait
    // that runs out.
    ASSERT_TRUE(until([&] { return done; }));
    SaveData::Instance().logedin = true;
    SaveData::Instance().email = "me@example.org";
    // Neither record carries the signed-in e-mail, so the page finds no rank for this player and
    // shows "0" instead of a position from 1 up.
    seed({{"a", Player("A", 10)}, {"b", Player("B", 30)}});
    auto* page = open();
    settle();
    EXPECT_EQ(page->currentposforUser->text, "0");
    EXPECT_FALSE(page->loginbutton->activeSelf());
}

TEST_F(LeaderboardPeer, WinnersShowTheirPrizesOnceEvenAfterTwoRefreshes) {
    ASSERT_TRUE(peertest::Peers());
    json winners = json::object();
    // Position p gets 100 - p candies, stored as text, so winners 1, 2 and 3 hold "99", "98" and
    // "97" and a mixed-up row would show.
    for (int p = 1; p <= 3; ++p)
        winners["winner" + std::to_string(p) + "X"] = {{"Name", "W" + std::to_string(p)},
                                                       {"EmailID", "w@x"},
                                                       {"position", p},
                                                       {"dates", "6/12/2020"},
                                                       {"candies", std::to_string(100 - p)},
                                                       {"winnerdp", ""}};
    seed({{"a", Player("A", 1)}}, winners);
    auto* page = open();
    settle();
    // Both refreshes are requested with no frame between them. If the rows were appended instead
    // of replaced, more than three would be left after settling.
    page->RefereshAllData();
    page->RefereshAllData();
    settle();
    ASSERT_EQ(page->WinnerRows.size(), 3u);
    std::vector<std::string> shown;
    for (auto& row : page->WinnerRows) {
        // The reads depend on the row's child order: under the first child, 0 is the name, 1 the
        // prize, and the first child of 3 the candies.
        auto* body = row->transform().GetChild(0);
        shown.push_back(
            body->GetChild(0)->gameObject().GetComponent<engine::Text>()->text + " " +
            body->GetChild(1)->gameObject().GetComponent<engine::Text>()->text + " " +
            body->GetChild(3)->GetChild(0)->gameObject().GetComponent<engine::Text>()->text);
    }
    // The prize amounts are not in the seeded records; the page derives them from the position,
    // 50$, 20$ and 10$ for places 1 to 3.
    EXPECT_EQ(shown, (std::vector<std::string>{"W1 50$ 99", "W2 20$ 98", "W3 10$ 97"}));
}

TEST_F(LeaderboardPeer, PicturesEmptyShowsARandomAvatarMissingKeepsTheSlotBadStopsOnlyItself) {
    ASSERT_TRUE(peertest::Peers());
    const std::string png =
        platform::EncodePictureText(engine::Texture(12, 10, engine::Color::Red()));
    // Six players, the fewest for which rows are filled. Scores fall from 60 to 10 in key order,
    // so k1 lands in slot 0 and k6 in slot 5.
    json users = json::object();
    users["k1"] = Player("P1", 60);
    users["k1"]["dpUrl"] = png;
    users["k2"] = Player("P2", 50);                                         // "" -> a random avatar
    // Written out by hand because Player() would add an empty dpUrl, which is the random-avatar
    // case and not the missing one.
    users["k3"] = {{"Name", "P3"}, {"EmailID", "p3"}, {"CandiScore", 40}};  // no member
    users["k4"] = Player("P4", 30);
    users["k4"]["dpUrl"] = "not base64!";
    users["k5"] = Player("P5", 20);
    users["k6"] = Player("P6", 10);
    seed(users);
    auto* page = open();
    // A marker texture, placed after the page opens and before its answers are handled. Slots 2
    // and 3 belong to P3 and P4, and comparing the pointer afterwards shows whether the page wrote
    // to them.
    auto keep = std::make_shared<engine::Texture>(3, 3);
    page->AllRanksAvatars[2]->texture = keep;
    page->AllRanksAvatars[3]->texture = keep;
    settle();
    ASSERT_TRUE(page->AllRanksAvatars[0]->texture);
    // The seeded picture is 12 pixels wide, which tells it apart from the 3-pixel marker.
    EXPECT_EQ(page->AllRanksAvatars[0]->texture->width(), 12);
    const auto& randoms = page->randomAvatars;
    EXPECT_NE(std::find(randoms.begin(), randoms.end(), page->AllRanksAvatars[1]->texture),
              randoms.end());
    EXPECT_EQ(page->AllRanksAvatars[2]->texture, keep);
    EXPECT_EQ(page->AllRanksAvatars[3]->texture, keep);
    EXPECT_EQ(page->currentCandies[5]->text, "10") << "the rest of the page is unaffected";
}

}  // namespace
