// DatabaseHandler against the real realtime-database server.
#include "online/DatabaseHandler.h"

#include <nlohmann/json.hpp>

#include "platform/http/HttpService.h"
#include "tests/peers/Peers.h"

namespace {

using peertest::OnlineFixture;
using peertest::PeerGet;
using Json = nlohmann::json;

// Reads the server's raw answer beside the handler's own calls, so what was written is not judged
// by the code that wrote it.
class DatabasePeer : public OnlineFixture {
  protected:
    std::string stored(const std::string& path) {
        return PeerGet(peertest::Peers()->databaseUrl + path);
    }
    bool idle() { return platform::http::HttpService::Client()->InFlight() == 0; }
};

TEST_F(DatabasePeer, GetUsersOnAnEmptyDatabaseCallsBackWithNull) {
    ASSERT_TRUE(peertest::Peers());
    // The callback writes to these locals by reference, so the test must wait for it before
    // leaving. The counter tells a callback without users from no callback at all.
    int calls = 0;
    bool wasNull = false;
    DatabaseHandler::GetUsers([&](const std::optional<DatabaseHandler::UserMap>& users) {
        ++calls;
        wasNull = !users.has_value();
    });
    ASSERT_TRUE(until([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(wasNull);
    int winnerCalls = 0;
    DatabaseHandler::GetWinners([&](const auto& winners) {
        ++winnerCalls;
        EXPECT_FALSE(winners.has_value());
    });
    ASSERT_TRUE(until([&] { return winnerCalls > 0; }));
}

TEST_F(DatabasePeer, PostUserWritesExactlyTheFourMembersAndReplacesTheWholeRecord) {
    ASSERT_TRUE(peertest::Peers());
    // Counts finished writes: each read waits for its number, 1 and then 2, or it could still see
    // the earlier record.
    int posted = 0;
    DatabaseHandler::PostUser(User("Ann", "ann@example.org", 420, "iVBORw0="), "acc1",
                              [&] { ++posted; });
    ASSERT_TRUE(until([&] { return posted == 1; }));
    EXPECT_EQ(Json::parse(stored("users/acc1.json")),
              Json::parse(R"({"Name":"Ann","EmailID":"ann@example.org","CandiScore":420,)"
                          R"("dpUrl":"iVBORw0="})"));
    // A second write replaces the record, picture included.
    DatabaseHandler::PostUser(User("Ann B", "ann@example.org", 7, ""), "acc1", [&] { ++posted; });
    ASSERT_TRUE(until([&] { return posted == 2; }));
    EXPECT_EQ(Json::parse(stored("users/acc1.json")),
              Json::parse(R"({"Name":"Ann B","EmailID":"ann@example.org","CandiScore":7,)"
                          R"("dpUrl":""})"));
    User read;
    int got = 0;
    DatabaseHandler::GetUser("acc1", [&](const User& u) {
        read = u;
        ++got;
    });
    ASSERT_TRUE(until([&] { return got == 1; }));
    // Compares the whole user, so the emptied picture and the new score of 7 must both survive the
    // way back.
    EXPECT_EQ(read, User("Ann B", "ann@example.org", 7, ""));
}

TEST_F(DatabasePeer, AMissingRecordCallsNothing) {
    ASSERT_TRUE(peertest::Peers());
    int got = 0, listed = 0;
    DatabaseHandler::GetUser("nobody", [&](const User&) { ++got; });
    // A missing record gives no callback to wait for. The answer to this second request, together
    // with an idle client, shows that the first has ended as well.
    DatabaseHandler::GetUsers([&](const auto&) { ++listed; });
    ASSERT_TRUE(until([&] { return listed == 1 && idle(); }));
    EXPECT_EQ(got, 0);
}

TEST_F(DatabasePeer, KeysWithPathCharactersStayOneSegmentAndReadBackAsWritten) {
    ASSERT_TRUE(peertest::Peers());
    // The slash would split a path, the hash would cut a URL short, and the literal %2E must not
    // come back as a dot. The keys are listed in ascending order for the comparison at the end.
    const std::string keys[] = {"winner1Ann.Lee123", "winner2a/b$c[d]#e", "winner3 ünï!%2E"};
    int posted = 0;
    for (const auto& k : keys)
        DatabaseHandler::PostWinner(winner("N", "e", 1, "6/12/2020", "10", ""), k,
                                    [&] { ++posted; });
    ASSERT_TRUE(until([&] { return posted == 3; }));
    // Three records directly under "winners", nothing nested elsewhere.
    const Json all = Json::parse(stored(".json"));
    ASSERT_TRUE(all.is_object());
    // A key split at its slash would show up in these counts or in the keys read back.
    EXPECT_EQ(all.size(), 1u) << all.dump();
    EXPECT_EQ(all["winners"].size(), 3u) << all.dump();
    std::vector<std::string> read;
    DatabaseHandler::GetWinners([&](const std::optional<DatabaseHandler::WinnerMap>& w) {
        // A failed assertion leaves only the lambda; read then stays empty and the wait below
        // fails the test.
        ASSERT_TRUE(w);
        for (const auto& [key, record] : *w) {
            read.push_back(key);
            EXPECT_EQ(record.dates, "6/12/2020");
        }
    });
    ASSERT_TRUE(until([&] { return read.size() == 3; }));
    // Sorting makes the check independent of the order in which the map hands out its keys.
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, std::vector<std::string>(std::begin(keys), std::end(keys)));
}

}  // namespace
