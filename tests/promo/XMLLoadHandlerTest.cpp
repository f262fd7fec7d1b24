// The promotion documents over real HTTP on 127.0.0.1: a good document applied, and every kind
// of bad answer leaving the controller as it was while the frame loop goes on.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "promo/XMLLoadHandler.h"
#include "tests/promo/PromoTestSupport.h"

namespace {

using promotest::LoopbackServer;
using promotest::PromoFixture;

// The path is built from LANERUSH_SOURCE_DIR, so the working directory of the test run does not
// matter. A file that cannot be opened gives an empty string and no error, so the caller must
// check for that before it serves the text.
std::string SampleDocument() {
    std::ifstream in(std::string(LANERUSH_SOURCE_DIR) + "/tests/data/promo/allcomman.xml");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A 2 x 2 PNG, encoded by the engine.
std::string TinyPng() {
    engine::Texture t(2, 2, engine::Color{1, 0, 0, 1});
    const std::vector<std::uint8_t> bytes = t.EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

// Puts a controller and its loader in front of a loopback server. A test calls serve() to choose
// the answer for allcomman.xml, then start() to build the objects, then settle() to run frames
// until the transfers are over. The menu advert document and its picture are served the same way
// to every test.
class Documents : public PromoFixture {
  protected:
    explicit Documents(platform::Settings s = Online()) : PromoFixture(std::move(s)) {
        // Encoded here, on the main thread: the server's threads must not touch engine objects.
        server.server.Get("/pic/tile.png",
                          [png = TinyPng()](const httplib::Request&, httplib::Response& res) {
                              res.set_content(png, "image/png");
                          });
        // The picture's address is put together inside the handler, when the request arrives,
        // because it contains the server's port.
        server.server.Get(
            "/promo/Casual.xml", [this](const httplib::Request& r, httplib::Response& res) {
                server.record(r);
                res.set_content("<games><game picture=\"" + server.url("/pic/tile.png") +
                                    "\" link=\"https://example.org/advert\"/></games>",
                                "text/xml");
            });
    }
    // The answer runs on a server thread, not on the main one, so whatever it captures by
    // reference must be fit for sharing between threads and must live until the request is over.
    // The request is recorded before the answer runs, so a slow or failing answer still leaves its
    // path on record.
    void serve(std::function<void(const httplib::Request&, httplib::Response&)> answer) {
        server.server.Get("/promo/allcomman.xml",
                          [this, answer](const httplib::Request& r, httplib::Response& res) {
                              server.record(r);
                              answer(r, res);
                          });
    }
    // A controller whose promotion folder is the server's (its port is known only once it runs),
    // with its loader beside it.
    AdManager& start() {
        auto* obj = engine::GameObject::Create("AdManager");
        auto* ads = obj->AddComponent<AdManager>();
        ads->IsMenuLoaded = true;
        platform::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        // The folder ends in a slash because the file names are appended to it as they are. The
        // addresses are in place before the loader is added and gets its first frame.
        ads->promotionFolder = server.url("/promo/");
        ads->AllCommonUrl = ads->promotionFolder + "allcomman.xml";
        ads->MenuAdUrl = ads->promotionFolder + "Casual.xml";
        loader = obj->AddComponent<XMLLoadHandler>();
        return *ads;
    }
    // Without the two frames the wait could end at once, since a loader that has not started is
    // not busy either. Both conditions are needed: the loader may be done with its documents while
    // a picture is still in flight.
    bool settle() {
        frames(2);  // the loader starts on its first frame
        return pumpUntil([&] { return !loader->busy() && http->InFlight() == 0; });
    }
    engine::MemoryLogSink& log() { return *sink; }
    // Declared before the server, so it is destroyed after it and can still take lines logged
    // while the server shuts down.
    engine::ScopedMemoryLog sink;

    LoopbackServer server;
    // Null until start() or the test itself adds the loader; settle() uses it without a check, so
    // it must come later.
    XMLLoadHandler* loader = nullptr;
};

TEST_F(Documents, AGoodDocumentIsAppliedAndItsPicturesArrive) {
    const std::string doc = SampleDocument();
    ASSERT_FALSE(doc.empty());
    serve([this, doc](const httplib::Request&, httplib::Response& res) {
        std::string d = doc;
        // Turns the sample's relative picture paths into full addresses on this server. The match
        // begins at the opening quote and only that one character is replaced, by a quote and the
        // server's base address. A rewritten path no longer has the quote right before /pic/, so
        // it is not found again and the loop ends.
        for (std::size_t at; (at = d.find("\"/pic/")) != std::string::npos;)
            d.replace(at, 1, "\"" + server.url(""));
        res.set_content(d, "text/xml");
    });
    AdManager& ads = start();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(loader->MainNode);
    EXPECT_EQ(loader->MainNode->name, "GameData");
    ASSERT_TRUE(loader->MainMenuAdNode);
    EXPECT_EQ(ads.AdsStartFromSession, 2);
    EXPECT_EQ(ads.DailyRewardStartFromSessionCount, 3);
    // A controller that got no document holds 90 here, as the bad-answer tests check, so 120 can
    // only come from the sample.
    EXPECT_EQ(ads.AdDelay, 120);
    EXPECT_EQ(ads.AdStartdelay, 45);
    EXPECT_FLOAT_EQ(ads.PopUpDelayTime, 0.5f);
    EXPECT_EQ(ads.AdInPages, (std::array<int, 6>{1, 2, 0, 4, 5, 6}));
    EXPECT_EQ(ads.MenuAdInPages, (std::array<int, 5>{1, 1, 0, 0, 0}));
    EXPECT_EQ(ads.RotationAdsList, (std::vector<int>{0, 3, 2}));
    // Slot 0 of the list {0, 3, 2} holds 0, which counts as unused, so the rotation starts at
    // index 1, the slot with 3.
    EXPECT_EQ(ads.AdIndexAtRAdsList, 1) << "the rotation restarted on its first used slot";
    EXPECT_EQ(ads.AdIndexAtVideoRAdsList, 0);
    EXPECT_EQ(ads.RatingPopInLevels, (std::vector<int>{3, 8}));
    EXPECT_EQ(ads.Watchvideoupgradelevelcomplete, (std::vector<int>{2, 6}));
    EXPECT_EQ(ads.RateCoins, 100);
    EXPECT_EQ(ads.RewardToWatchAnotherVideo, 75);
    EXPECT_EQ(ads.RateDesc, "Enjoying Lane Rush?");
    EXPECT_EQ(ads.IsMoreGamesOn, 1);
    EXPECT_EQ(ads.MgLinkToList, (std::vector<std::string>{"https://example.org/game-one",
                                                          "https://example.org/game-two"}));
    // The size is asserted, not just expected, because the next line indexes both entries.
    ASSERT_EQ(ads.MgImgList.size(), 2u);
    EXPECT_TRUE(ads.MgImgList[0] && ads.MgImgList[1]);
    ASSERT_EQ(ads.MenuAdTextures.size(), 1u);
    ASSERT_TRUE(ads.MenuAdTextures[0]);
    // TinyPng() makes a picture 2 pixels wide, so this shows that the served bytes were really
    // decoded.
    EXPECT_EQ(ads.MenuAdTextures[0]->width(), 2);
    EXPECT_EQ(ads.CurrentMenuAdIndex, 0) << "chosen when the first picture arrived";
    EXPECT_EQ(ads.MenuAdLinkTo, std::vector<std::string>{"https://example.org/advert"});
}

// One row of the table of bad answers. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct BadAnswer {
    const char* name;
    std::function<void(const httplib::Request&, httplib::Response&)> answer;
    const char* logged;  // a line the log must hold, or null
};

// Documents is already a fixture, so the parameter comes in through WithParamInterface rather than
// TestWithParam, which would bring in a second testing::Test base.
class BadDocuments : public Documents, public testing::WithParamInterface<BadAnswer> {};

TEST_P(BadDocuments, LeaveTheControllerAsItWas) {
    serve(GetParam().answer);
    AdManager& ads = start();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(loader->MainNode);
    // The values a controller has before any document. Three of the bad answers carry adDelay="5",
    // so a document applied in part would show up here as 5.
    EXPECT_EQ(ads.AdDelay, 90);
    EXPECT_EQ(ads.RotationAdsList, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ads.IsMoreGamesOn, 0);
    EXPECT_TRUE(ads.MgImgList.empty());
    if (GetParam().logged) {
        EXPECT_TRUE(log().Contains(GetParam().logged)) << GetParam().logged;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BadDocuments,
    testing::Values(BadAnswer{"OtherRoot",
                              [](const httplib::Request&, httplib::Response& res) {
                                  // Well-formed and sent with a good status; only the name of the
                                  // root element is wrong.
                                  res.set_content("<Other><Pacing adDelay=\"5\"/></Other>",
                                                  "text/xml");
                              },
                              nullptr},
                    BadAnswer{"Malformed",
                              [](const httplib::Request&, httplib::Response& res) {
                                  // Pacing is never closed, so the error appears only after its
                                  // attribute has been read. The 5 must still not reach the
                                  // controller.
                                  res.set_content("<GameData><Pacing adDelay=\"5\"></GameData>",
                                                  "text/xml");
                              },
                              "----------------Error loading :\n"},
                    BadAnswer{"ServerError",
                              [](const httplib::Request&, httplib::Response& res) {
                                  // The body alone would be a valid document, so only the status
                                  // can make the loader refuse it.
                                  res.status = 500;
                                  res.set_content("<GameData><Pacing adDelay=\"5\"/></GameData>",
                                                  "text/xml");
                              },
                              "HTTP status 500"},
                    BadAnswer{"Garbage",
                              [](const httplib::Request&, httplib::Response& res) {
                                  std::string junk(4096, '\0');
                                  // The junk is the same on every run. Modulo 256 the factor 7919
                                  // is 239, so the bytes go 0, 239, 222 and so on. As 239 is odd,
                                  // each of the 256 byte values turns up once in every 256 bytes,
                                  // zero included.
                                  for (std::size_t i = 0; i < junk.size(); ++i)
                                      junk[i] = static_cast<char>((i * 7919u) & 0xff);
                                  res.set_content(junk, "application/octet-stream");
                              },
                              "Error loading"},
                    BadAnswer{"FiftyMegabytes",
                              [](const httplib::Request&, httplib::Response& res) {
                                  // 50 shifted left by 20 bits is 52,428,800 bytes. The loader has
                                  // to give up because of the size, before the question of parsing
                                  // comes up.
                                  res.set_content(std::string(50u << 20, 'x'), "text/xml");
                              },
                              "answer larger than"}),
    [](const testing::TestParamInfo<BadAnswer>& info) { return info.param.name; });

// The server runs here as well, so a request sent in spite of the offline setting would be
// recorded and fail the test.
class OfflineDocuments : public Documents {
  protected:
    OfflineDocuments() : Documents(Offline()) {}
};

TEST_F(OfflineDocuments, NoInternetNoRequest) {
    serve([](const httplib::Request&, httplib::Response& res) {
        res.set_content("<GameData/>", "text/xml");
    });
    start();
    frames(30);
    EXPECT_EQ(loader->requestsIssued(), 0);
    // Checked on the server's side too, so the test does not depend on the loader's own counter
    // alone.
    EXPECT_TRUE(server.paths().empty());
    EXPECT_TRUE(log().Contains("No Internet Connection to get XML data"));
}

// Builds the controller by hand, because start() would fill in the addresses. The fixture is
// online, so the empty addresses are the only thing left to hold the requests back.
TEST_F(Documents, NoHostSetNoRequest) {
    auto* obj = engine::GameObject::Create("AdManager");
    auto* ads = obj->AddComponent<AdManager>();
    ads->IsMenuLoaded = true;
    EXPECT_EQ(ads->AllCommonUrl, "");
    EXPECT_EQ(ads->MenuAdUrl, "");
    loader = obj->AddComponent<XMLLoadHandler>();
    frames(30);
    EXPECT_EQ(loader->requestsIssued(), 0);
}

TEST_F(Documents, AHangingServerNeverHoldsUpTheFrames) {
    // Read on a server thread and written on the main one, hence atomic. The handler holds a
    // reference to it, so the test must not return while the handler is still looping.
    std::atomic<bool> release{false};
    serve([&release](const httplib::Request&, httplib::Response& res) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.set_content("<GameData/>", "text/xml");
    });
    AdManager& ads = start();
    // Runs frames directly instead of waiting for a condition: if a frame waited for the answer,
    // this loop would never end, as the answer is released only after it.
    for (int i = 0; i < 60; ++i) eng.RunFrame(1.f / 60.f);
    // A non-fatal check on purpose: an early return would leave the handler looping on a flag that
    // no longer exists.
    EXPECT_TRUE(loader->busy()) << "60 frames ran while the answer was held back";
    EXPECT_EQ(ads.AdDelay, 90);
    release = true;
    // Also lets the held request finish before the flag goes out of scope.
    EXPECT_TRUE(settle());
}

}  // namespace
