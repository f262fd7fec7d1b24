// XMLLoadHandler — fetches the two remote promotion documents and applies them to the controller.
//
// It sits on the controller's object and starts both loaders when it first runs (the menu does
// not wait for them): the common document (`AdManager::AllCommonUrl`, root "GameData") and the
// menu-advert document of the game's category (`AdManager::MenuAdUrl`, root "games"). Without
// internet, or with no promotion host set, nothing is requested. A failed request, a document
// with another root or malformed XML (the parse error is logged) leaves the roots empty and the
// controller as it was.
//
// A good document is applied (promo/PromoDocument.h): its values win over the config file, the
// rotations restart (SetInitialAdIndex), `IsMoreGamesOn` and the more-games links are taken, and
// each named picture is fetched (at most kMaxPictureBytes, decoded after its size was checked).
// The first menu-advert picture to arrive chooses `CurrentMenuAdIndex`; the more-games pictures
// fill `MgImgList` and the strip's entries (CreateMGList with the entries' count).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "platform/XmlDocument.h"
#include "promo/PromoDocument.h"

class XMLLoadHandler : public engine::Behaviour {
  public:
    static inline engine::Ref<XMLLoadHandler> Instance;
    static void ResetClassState() { Instance.reset(); }
    LR_CLASS_STATE(XMLLoadHandler);

    static constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
    static constexpr std::size_t kMaxEntries = 16;

    std::optional<platform::XmlElement> MainNode;        // "GameData"
    std::optional<platform::XmlElement> MainMenuAdNode;  // "games"
    bool IsXmlDataLoaded = false;

    engine::Coroutine LoadAllCommonXML();
    engine::Coroutine LoadMenuAdXML();
    // Requests issued so far (tests: "no internet, no request").
    int requestsIssued() const { return requests_; }
    bool busy() const { return inFlight_ > 0; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    using Root = std::optional<platform::XmlElement>;
    engine::Coroutine load(std::string url, const char* rootName, Root XMLLoadHandler::*target);
    void applyCommon();
    void applyMenuAdverts();
    void fetchPicture(const std::string& url, bool menuAdvert, std::size_t index);
    int requests_ = 0;
    int inFlight_ = 0;
};
