// The profile picture, the profile widgets and the result page's write, against the real peers.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "online/OnlineSession.h"
#include "online/ResultPost.h"
#include "online/avatar/LoadUrlImage.h"
#include "online/avatar/UploadAvatar.h"
#include "online/widgets/dummyscript.h"
#include "online/widgets/profileData.h"
#include "online/widgets/timerScript.h"
#include "platform/Picture.h"
#include "platform/PlayerPrefs.h"
#include "platform/http/HttpService.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"
#include "tests/peers/Peers.h"

namespace {

using nlohmann::json;
using platform::PlayerPrefs;

// Shared set-up for code that reads or writes the player's profile. Most tests prepare SaveData
// and PlayerPrefs, run a component for some frames, and compare the result with the record read
// straight from the database.
class ProfilePeer : public peertest::OnlineFixture {
  protected:
    // Creates the account through the service without the account page, so the profile fields have
    // to be filled by hand. Returns the user id that names the database record, or an empty text
    // when there is no user.
    std::string signUp() {
        auto* auth = online::OnlineSession::Auth();
        bool done = false;
        auth->CreateUserWithEmailAndPassword("pic@example.org", "secret12",
                                             [&](const auto& r) { done = r.ok(); });
        EXPECT_TRUE(until([&] { return done; }));
        SaveData& p = SaveData::Instance();
        p.logedin = true;
        p.email = "pic@example.org";
        p.username = "Pic";
        return auth->CurrentUser() ? auth->CurrentUser()->UserId : "";
    }
    bool idle() { return platform::http::HttpService::Client()->InFlight() == 0; }
    // Parses to a JSON null while the record does not exist, which is why callers can poll it with
    // is_object.
    json record(const std::string& id) {
        return json::parse(
            peertest::PeerGet(peertest::Peers()->databaseUrl + "users/" + id + ".json"));
    }
    // Builds an uploader whose gallery gives a prepared path. The answer is set before the picker
    // is moved, since the component owns it afterwards.
    UploadAvatar* uploader(const std::string& answer) {
        engine::Engine::BuildScope scope(eng);
        auto* obj = engine::GameObject::Create("Avatar");
        auto* up = obj->AddComponent<UploadAvatar>();
        auto picker = std::make_unique<platform::ScriptedGalleryPicker>();
        picker->nextAnswer = answer;
        up->picker = std::move(picker);
        up->mainAvatar = obj->AddComponent<engine::RawImage>();
        return up;
    }
    // Creates a component on its own new object; the scope ends on return, so callers set its
    // fields before they run frames.
    template <class T>
    T* widget() {
        engine::Engine::BuildScope scope(eng);
        return engine::GameObject::Create("Widget")->AddComponent<T>();
    }
};

TEST_F(ProfilePeer, ALargePhotoIsStoredAt256By128AndWrittenWithTheBestDistance) {
    ASSERT_TRUE(peertest::Peers());
    const std::string id = signUp();
    // This stored best distance is what the upload writes as CandiScore.
    PlayerPrefs::SetInt("Distanceata", 432);
    const auto photo = folder_ / "photo.png";
    // Both sides shrink by four, from 1024 by 512 to 256 by 128, so the 2:1 shape is kept.
    ASSERT_TRUE(
        engine::Texture(1024, 512, engine::Color(0.1f, 0.2f, 0.9f, 1.f)).SavePNG(photo.string()));
    auto* up = uploader(photo.string());
    // The component gets two frames to start before its picture is saved.
    frames(2);
    up->SavePic();
    ASSERT_TRUE(until([&] { return record(id).is_object() && idle(); }));
    const json r = record(id);
    EXPECT_EQ(r["Name"], "Pic");
    EXPECT_EQ(r["CandiScore"], 432);
    // dpUrl holds the picture itself as text, not an address, so it is decoded to check the size
    // that was really stored.
    auto stored = platform::DecodePictureText(r["dpUrl"].get<std::string>());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->width(), 256);
    EXPECT_EQ(stored->height(), 128);
    EXPECT_EQ(SaveData::Instance().texWidth, 256);
    EXPECT_EQ(SaveData::Instance().texHeight, 128);
    EXPECT_TRUE(SaveData::Instance().firstTimeUpload);
    EXPECT_EQ(up->mainAvatar->texture->width(), 256);
}

TEST_F(ProfilePeer, SignedOutPlayersKeepThePictureLocallyAndCancelOrBadFilesChangeNothing) {
    ASSERT_TRUE(peertest::Peers());
    const auto photo = folder_ / "photo.png";
    ASSERT_TRUE(engine::Texture(40, 20, engine::Color::Red()).SavePNG(photo.string()));
    const auto junk = folder_ / "junk.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // uploader opens the file.
    std::ofstream(junk) << "not a picture";
    struct Case {
        std::string answer;
        bool stored;
    };
    // The cases are a cancelled choice, a file that is no picture, a path that does not exist and
    // a good photo. Only the last may fill avatarPicPath.
    for (const Case& c :
         {Case{"", false}, Case{junk.string(), false},
          Case{(folder_ / "missing.png").string(), false}, Case{photo.string(), true}}) {
        // Cleared each round, so a picture found afterwards can only come from this round.
        SaveData::Instance().avatarPicPath.clear();
        auto* up = uploader(c.answer);
        // The helper passes on an empty path, but cancelling means no answer at all, so the
        // optional is reset. The cast holds because uploader installs a ScriptedGalleryPicker.
        if (c.answer.empty())
            static_cast<platform::ScriptedGalleryPicker*>(up->picker.get())->nextAnswer.reset();
        frames(2);
        up->SavePic();
        frames(2);
        EXPECT_EQ(!SaveData::Instance().avatarPicPath.empty(), c.stored) << c.answer;
    }
    ASSERT_TRUE(until([&] { return idle(); }));
    // Even the good photo must not create a record, because no player is signed in.
    EXPECT_EQ(peertest::PeerGet(peertest::Peers()->databaseUrl + "users.json"), "null");
}

TEST_F(ProfilePeer, WithoutInternetASignedInPlayerSeesTheStoredPicture) {
    ASSERT_TRUE(peertest::Peers());
    SaveData& p = SaveData::Instance();
    p.logedin = true;
    // The picture goes into the profile as text. Its side of 30 is checked again on the menu slot.
    p.avatarPicPath =
        platform::EncodePictureText(engine::Texture(30, 30, engine::Color(0.1f, 0.8f, 0.2f, 1.f)));
    SaveLoadManager::SaveGame();
    // The setting is changed on a copy, so the shared peer settings keep their network for other
    // tests.
    platform::Settings offline = peertest::Peers()->settings;
    offline.Set("network.reachability", "none");
    // Declared at test level so that it outlives the frames below, during which the picture is
    // loaded.
    platform::ApplicationServices noNet(folder_.path(), offline,
                                        std::make_unique<platform::RecordingLinkOpener>());
    engine::RawImage* slot = nullptr;
    {
        engine::Engine::BuildScope scope(eng);
        auto* obj = engine::GameObject::Create("Menu avatar");
        auto* show = obj->AddComponent<LoadUrlImage>();
        slot = obj->AddComponent<engine::RawImage>();
        // The slot is connected inside the scope, before the first frame needs it.
        show->mainAvatar = slot;
    }
    frames(2);
    ASSERT_TRUE(slot->texture);
    EXPECT_EQ(slot->texture->width(), 30);
}

TEST_F(ProfilePeer, TheNameLabelTakesTheRecordsNameAndItsLowerBestDistance) {
    ASSERT_TRUE(peertest::Peers());
    const std::string id = signUp();
    // The local best of 900 meets 120 in the record. The test expects 120 to replace it and the
    // name to change from Pic to Remote Name.
    PlayerPrefs::SetInt("Distanceata", 900);
    peertest::PeerSend(
        "PUT", peertest::Peers()->databaseUrl + "users/" + id + ".json",
        R"({"Name":"Remote Name","EmailID":"pic@example.org","CandiScore":120,"dpUrl":""})");
    auto* label = widget<dummyscript>();
    // The text is attached after widget has returned but before any frame runs, so the label has
    // its target when the record arrives.
    label->name = label->gameObject().AddComponent<engine::Text>();
    // The text alone could change while requests are still running, so the preferences are read
    // only once the client is idle too.
    ASSERT_TRUE(until([&] { return label->name->text == "Remote Name" && idle(); }));
    EXPECT_EQ(PlayerPrefs::GetInt("Distanceata"), 120);
    EXPECT_EQ(SaveData::Instance().username, "Remote Name");
}

TEST_F(ProfilePeer, ProfilePanelAndTimerFollowTheSignedInState) {
    ASSERT_TRUE(peertest::Peers());
    struct Case {
        bool signedIn;
    };
    // Both rounds share one engine, so each builds its own objects and checks only those.
    for (const Case& c : {Case{true}, Case{false}}) {
        SaveData& p = SaveData::Instance();
        p.logedin = c.signedIn;
        p.email = "x@example.org";
        p.username = "X";
        p.UserCoins = 55;
        SaveLoadManager::SaveGame();
        engine::GameObject *login = nullptr, *other = nullptr, *timer = nullptr, *tlogin = nullptr;
        profileData* panel = nullptr;
        {
            engine::Engine::BuildScope scope(eng);
            auto* obj = engine::GameObject::Create("Profile");
            // The object stays inactive while its references are filled in. Activating it below
            // lets both components run with everything connected.
            obj->SetActive(false);
            panel = obj->AddComponent<profileData>();
            login = engine::GameObject::Create("Login");
            other = engine::GameObject::Create("Other");
            panel->LoginButton = login;
            panel->other1 = other;
            panel->email = engine::GameObject::Create("E")->AddComponent<engine::Text>();
            panel->candies = engine::GameObject::Create("C")->AddComponent<engine::Text>();
            auto* ts = obj->AddComponent<timerScript>();
            timer = engine::GameObject::Create("Timer");
            tlogin = engine::GameObject::Create("TimerLogin");
            ts->Timer = timer;
            ts->Loginbutton = tlogin;
        }
        panel->gameObject().SetActive(true);
        frames(1);
        EXPECT_EQ(login->activeSelf(), !c.signedIn);
        EXPECT_EQ(other->activeSelf(), c.signedIn);
        EXPECT_EQ(timer->activeSelf(), c.signedIn);
        EXPECT_EQ(tlogin->activeSelf(), !c.signedIn);
        // The coins are shown in both states, whereas the email is left blank for a signed-out
        // player.
        EXPECT_EQ(panel->candies->text, "55");
        EXPECT_EQ(panel->email->text, c.signedIn ? "x@example.org" : "");
    }
}

TEST_F(ProfilePeer, TheResultPagePostsTheBestDistanceOfASignedInPlayerOnly) {
    ASSERT_TRUE(peertest::Peers());
    // The refusal comes back directly as false, so there is no callback to wait for.
    EXPECT_FALSE(online::PostBestDistance(50)) << "not signed in: nothing sent";
    const std::string id = signUp();
    // The picture text is part of the record, so it is emptied to match the expected dpUrl.
    SaveData::Instance().dpUrl = "";
    bool done = false;
    ASSERT_TRUE(online::PostBestDistance(640, [&] { done = true; }));
    ASSERT_TRUE(until([&] { return done; }));
    // The score is the 640 passed in, while the name and email come from the profile that signUp
    // filled.
    EXPECT_EQ(record(id), json::parse(R"({"Name":"Pic","EmailID":"pic@example.org",)"
                                      R"("CandiScore":640,"dpUrl":""})"));
}

}  // namespace
