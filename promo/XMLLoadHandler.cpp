#include "promo/XMLLoadHandler.h"

#include <memory>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/render/Texture.h"
#include "platform/HttpClient.h"
#include "platform/PictureDecoder.h"
#include "promo/AdManager.h"
#include "promo/MoreGamesHandler.h"

namespace {

std::shared_ptr<engine::Texture> ToTexture(platform::Picture pic) {
    // The decoder gives the top row first, textures want the bottom row first.
    const std::size_t row = static_cast<std::size_t>(pic.width) * 4;
    std::vector<std::uint8_t> flipped(pic.rgba.size());
    for (int y = 0; y < pic.height; ++y)
        std::copy_n(pic.rgba.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * (pic.height - 1 - y)));
    return engine::Texture::FromPixels(pic.width, pic.height, std::move(flipped));
}

}  // namespace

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
    const std::string url = AdManager::instance ? AdManager::instance->AllCommonUrl : "";
    return load(url, "GameData", &XMLLoadHandler::MainNode);
}

engine::Coroutine XMLLoadHandler::LoadMenuAdXML() {
    const std::string url = AdManager::instance ? AdManager::instance->MenuAdUrl : "";
    return load(url, "games", &XMLLoadHandler::MainMenuAdNode);
}

engine::Coroutine XMLLoadHandler::load(std::string url, const char* rootName,
                                       Root XMLLoadHandler::*target) {
    if (!AdManager::isWifi_OR_Data_Availble()) {
        engine::Debug::Log("No Internet Connection to get XML data");
        co_return;
    }
    platform::HttpClient* http = platform::HttpClient::Current();
    if (url.empty() || !http) co_return;  // no promotion host configured
    ++requests_;
    ++inFlight_;
    // Shared with the completion, which may outlive this routine.
    struct Answer {
        bool done = false;
        platform::HttpResponse r;
    };
    auto reply = std::make_shared<Answer>();
    http->Get({.url = url, .maxBytes = kMaxDocumentBytes},
              [reply](const platform::HttpResponse& r) {
                  reply->r = r;
                  reply->done = true;
              });
    while (!reply->done) co_await engine::WaitForSeconds(0);  // one frame
    --inFlight_;
    const platform::HttpResponse& answer = reply->r;
    if (!answer.ok()) {
        engine::Debug::Log("promotion document not loaded: ", answer.error);
        co_return;
    }
    std::string error;
    std::optional<platform::XmlElement> root = platform::ParseXml(answer.body, error);
    if (!root) engine::Debug::LogError("----------------Error loading :\n", error);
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
    if (games.size() > kMaxEntries) games.resize(kMaxEntries);
    ads->SetInitialAdIndex(true);
    ads->MgLinkToList.clear();
    ads->MgImgLinkList.clear();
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

void XMLLoadHandler::fetchPicture(const std::string& url, bool menuAdvert, std::size_t index) {
    platform::HttpClient* http = platform::HttpClient::Current();
    if (!http || url.empty()) return;
    ++requests_;
    ++inFlight_;
    engine::Ref<XMLLoadHandler> self;
    self = this;
    http->Get({.url = url, .maxBytes = platform::kMaxPictureBytes},
              [self, menuAdvert, index](const platform::HttpResponse& r) {
                  if (!self) return;
                  --self->inFlight_;
                  AdManager* ads = AdManager::instance.get();
                  if (!r.ok() || !ads) return;
                  std::string error;
                  const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.body.data());
                  auto pic = platform::DecodePicture(std::span(bytes, r.body.size()), error);
                  if (!pic) {
                      engine::Debug::LogWarning("promotion picture refused: ", error);
                      return;
                  }
                  auto& list = menuAdvert ? ads->MenuAdTextures : ads->MgImgList;
                  if (index >= list.size()) return;  // a newer document replaced the list
                  list[index] = ToTexture(std::move(*pic));
                  if (menuAdvert && ads->CurrentMenuAdIndex == -1)
                      ads->CurrentMenuAdIndex = static_cast<int>(index);
                  if (!menuAdvert && MoreGamesHandler::instance)
                      MoreGamesHandler::instance->CreateMGList(
                          static_cast<int>(ads->MgLinkToList.size()));
              });
}
