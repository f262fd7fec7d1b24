/*
 * Loads two XML documents over HTTP and turns each into lists of links and pictures on the advert
 * controller. One shared routine sends the request, waits frame by frame, parses the body and
 * calls the apply step for its target. That step sizes the lists and starts the picture fetches,
 * whose completions fill the slots in whatever order they arrive. The two counters cover documents
 * and pictures alike.
 */
#include "promo/XMLLoadHandler.h"

#include <memory>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/render/Texture.h"
#include "platform/Picture.h"
#include "platform/http/HttpService.h"
#include "promo/AdManager.h"
#include "promo/MoreGamesHandler.h"

void XMLLoadHandler::Awake() {
    engine::ClaimSingleton(Instance, this);
}

void XMLLoadHandler::OnEnable() {
    IsXmlDataLoaded = false;
}

void XMLLoadHandler::Start() {
    StartCoroutine(LoadAllCommonXML());
    StartCoroutine(LoadMenuAdXML());
}

void XMLLoadHandler::OnDestroy() {
    engine::ReleaseSingleton(Instance, this);
}

engine::Coroutine XMLLoadHandler::LoadAllCommonXML() {
    // The address is read when the routine is created, so the controller must hold it by then.
    // Without a controller it is empty, and load() ends before it counts or sends a request.
    const std::string url = AdManager::instance ? AdManager::instance->AllCommonUrl : "";
    return load(url, "GameData", &XMLLoadHandler::MainNode);
}

engine::Coroutine XMLLoadHandler::LoadMenuAdXML() {
    const std::string url = AdManager::instance ? AdManager::instance->MenuAdUrl : "";
    return load(url, "games", &XMLLoadHandler::MainMenuAdNode);
}

// The member pointer decides two things: where the parsed root is stored and which apply step runs
// afterwards.
engine::Coroutine XMLLoadHandler::load(std::string url, const char* rootName,
                                       Root XMLLoadHandler::*target) {
    if (!AdManager::isWifi_OR_Data_Availble()) {
        engine::Debug::Log("No Internet Connection to get XML data");
        co_return;
    }
    platform::http::HttpClient* http = platform::http::HttpService::Client();
    if (url.empty() || !http) co_return;  // no promotion host configured
    ++requests_;
    ++inFlight_;
    // Shared with the completion, which may outlive this routine.
    struct Answer {
        bool done = false;
        platform::http::HttpResponse r;
    };
    auto reply = std::make_shared<Answer>();
    http->Send(platform::http::GetRequest(url, kMaxDocumentBytes),
               [reply](const platform::http::HttpResponse& r) {
                   reply->r = r;
                   reply->done = true;
               });
    while (!reply->done) co_await engine::WaitForSeconds(0);  // one frame
    // Lowered before the status check, so a failed request also stops counting as in flight.
    --inFlight_;
    const platform::http::HttpResponse& answer = reply->r;
    if (!answer.ok()) {
        engine::Debug::Log(
            "promotion document not loaded: ",
            answer.error.empty() ? "HTTP status " + std::to_string(answer.status) : answer.error);
        co_return;
    }
    std::string error;
    std::optional<platform::XmlElement> root = platform::ParseXml(answer.body, error);
    if (!root) engine::Debug::LogError("----------------Error loading :\n", error);
    // A parse failure or another root name clears the stored root, and the apply step then returns
    // at its null check. A failed request has already returned above, so it keeps the root of an
    // earlier load.
    if (root && root->name == rootName)
        this->*target = std::move(root);
    else
        this->*target = std::nullopt;
    if (target == &XMLLoadHandler::MainNode)
        applyCommon();
    else
        applyMenuAdverts();
}

void XMLLoadHandler::applyCommon() {
    AdManager* ads = AdManager::instance.get();
    if (!ads || !MainNode) return;
    std::vector<promo::PromoEntry> games = promo::ApplyCommonDocument(*ads, *MainNode);
    // Entries past the limit are dropped from the end: of 20 games the first 16 stay.
    if (games.size() > kMaxEntries) games.resize(kMaxEntries);
    ads->SetInitialAdIndex(true);
    ads->MgLinkToList.clear();
    ads->MgImgLinkList.clear();
    // The three lists run in parallel, so index i means the same game in each. The picture slots
    // are created empty before the fetches start, because a completion writes to its index and
    // gives up when the list is too short.
    ads->MgImgList.assign(games.size(), nullptr);
    for (const auto& g : games) {
        ads->MgLinkToList.push_back(g.link);
        ads->MgImgLinkList.push_back(g.picture);
    }
    for (std::size_t i = 0; i < games.size(); ++i) fetchPicture(games[i].picture, false, i);
}

void XMLLoadHandler::applyMenuAdverts() {
    AdManager* ads = AdManager::instance.get();
    if (!ads || !MainMenuAdNode) return;
    std::vector<promo::PromoEntry> adverts = promo::MenuAdvertEntries(*MainMenuAdNode);
    if (adverts.size() > kMaxEntries) adverts.resize(kMaxEntries);
    ads->MenuAdLinkTo.clear();
    ads->MenuAdImgLink.clear();
    ads->MenuAdTextures.assign(adverts.size(), nullptr);
    for (const auto& a : adverts) {
        ads->MenuAdLinkTo.push_back(a.link);
        ads->MenuAdImgLink.push_back(a.picture);
    }
    for (std::size_t i = 0; i < adverts.size(); ++i) fetchPicture(adverts[i].picture, true, i);
}

// An entry without a picture address sends nothing; its slot stays null while its link remains in
// the list.
void XMLLoadHandler::fetchPicture(const std::string& url, bool menuAdvert, std::size_t index) {
    platform::http::HttpClient* http = platform::http::HttpService::Client();
    if (!http || url.empty()) return;
    ++requests_;
    ++inFlight_;
    engine::Ref<XMLLoadHandler> self;
    self = this;
    http->Send(platform::http::GetRequest(url, platform::kMaxPictureBytes),
               [self, url, menuAdvert, index](const platform::http::HttpResponse& r) {
                   // The answer can come after this component is gone, so the reference is tested
                   // before the counter is touched.
                   if (!self) return;
                   --self->inFlight_;
                   AdManager* ads = AdManager::instance.get();
                   if (!r.ok() || !ads) return;
                   const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.body.data());
                   auto pic = platform::DecodePicture(std::span(bytes, r.body.size()));
                   if (!pic) {
                       engine::Debug::LogWarning(
                           "promotion picture refused (not a PNG or JPEG within ",
                           platform::kMaxPictureSide, " pixels a side): ", url);
                       return;
                   }
                   auto& list = menuAdvert ? ads->MenuAdTextures : ads->MgImgList;
                   if (index >= list.size()) return;  // a newer document replaced the list
                   list[index] = std::move(pic);
                   // -1 means that no advert is chosen yet. If picture 2 arrives before picture 0,
                   // the index becomes 2 and later arrivals leave it alone.
                   if (menuAdvert && ads->CurrentMenuAdIndex == -1)
                       ads->CurrentMenuAdIndex = static_cast<int>(index);
                   // The count is that of the links, not of the pictures loaded so far: with 3
                   // links, each arriving picture passes 3.
                   if (!menuAdvert && MoreGamesHandler::instance)
                       MoreGamesHandler::instance->CreateMGList(
                           static_cast<int>(ads->MgLinkToList.size()));
               });
}
