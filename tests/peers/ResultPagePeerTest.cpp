// The result page after a run writes the signed-in player's record with the best distance.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "missions/levelFail.h"
#include "online/OnlineSession.h"
#include "platform/PlayerPrefs.h"
#include "progress/SaveData.h"
#include "promo/AdManager.h"
#include "scenes/Scenes.h"
#include "tests/peers/Peers.h"

namespace {

using nlohmann::json;

class ResultPagePeer : public peertest::OnlineFixture {};

TEST_F(ResultPagePeer, ARunOfASignedInPlayerPostsTheBestDistance) {
    ASSERT_TRUE(peertest::Peers());
    auto* auth = online::OnlineSession::Auth();
    bool done = false;
    auth->CreateUserWithEmailAndPassword("run@example.org", "secret12",
                                         [&](const auto& r) { done = r.ok(); });
    ASSERT_TRUE(until([&] { return done; }));
    const std::string id = auth->CurrentUser()->UserId;
    SaveData& profile = SaveData::Instance();
    profile.logedin = true;
    profile.email = "run@example.org";
    profile.username = "Runner";
    // The stored best, 500, lies below the 640 of the run that is set up next, so the record must
    // carry 640.
    platform::PlayerPrefs::SetInt("Distanceata", 500);

    scenes::RegisterAll(eng);
    engine::GameObject* controller = engine::GameObject::Create("AdManager");
    controller->AddComponent<AdManager>();
    // Keeps the controller alive through the scene load below, which would otherwise destroy it
    // with the old scene.
    engine::DontDestroyOnLoad(controller);
    // Set before the scene is loaded, because the page takes the finished run from this static.
    levelFail::endedRun = {true, 3, 640};  // a new best
    eng.LoadSceneNow("TryAgain");
    const std::string url = peertest::Peers()->databaseUrl + "users/" + id + ".json";
    // Polls the server itself between frames. Until the record is written the answer is not an
    // object, so parsing must not throw and is_object is checked before the member is read.
    ASSERT_TRUE(until([&] {
        const auto r = json::parse(peertest::PeerGet(url), nullptr, false);
        return r.is_object() && r["CandiScore"] == 640;
    }));
    // Compares the whole record, so an extra or missing member fails too; member order does not
    // matter.
    EXPECT_EQ(json::parse(peertest::PeerGet(url)),
              json::parse(R"({"Name":"Runner","EmailID":"run@example.org","CandiScore":640,)"
                          R"("dpUrl":""})"));
}

}  // namespace
