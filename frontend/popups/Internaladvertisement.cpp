/*
 * Fills a tile from AdManager's lists when it is enabled and opens the matching link on a click.
 * OnEnable() runs refresh(), which settles the slot, copies the links and shows the picture.
 * Click() later reads those copies, not the lists.
 */
#include "frontend/popups/Internaladvertisement.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "platform/Application.h"
#include "promo/AdManager.h"

void Internaladvertisement::OnEnable() {
    AdManager* ads = AdManager::instance.get();
    if (ads && ads->IsMoreGamesOn == 0) {
        gameObject().SetActive(false);
        return;
    }
    // The length check and at() in refresh() can throw; the catch keeps such an error inside this
    // tile.
    try {
        refresh();
    } catch (const std::exception& e) {
        engine::Debug::Log("--------- Internal Advertisement Got Error =", e.what());
    }
}

void Internaladvertisement::refresh() {
    AdManager* ads = AdManager::instance.get();
    if (ads && (ads->MgLinkToList.empty() || ads->MgImgList.empty())) {
        gameObject().SetActive(false);
        return;
    }
    if (!ads) return;
    int slot = static_cast<int>(Advertisementgames);
    // A slot beyond the links falls back to the first: Game4 is 3, so with three links it becomes
    // 0.
    if (slot >= static_cast<int>(ads->MgLinkToList.size())) slot = 0;
    // std::copy below does not check the target's size, so a longer list would write past the
    // fixed array.
    if (ads->MgLinkToList.size() > Gamenavigationlinks.size())
        throw std::out_of_range("more than " + std::to_string(Gamenavigationlinks.size()) +
                                " more-games links");
    auto* raw = Gameimage ? Gameimage->GetComponent<engine::RawImage>() : nullptr;
    // The slot was checked against the links alone, so at() throws when the picture list is
    // shorter, as with slot 2 and two pictures.
    const auto& picture = ads->MgImgList.at(static_cast<std::size_t>(slot));
    if (!picture) {
        engine::Debug::LogError("------ MoreGame Image not loaded yet");
        gameObject().SetActive(false);
        return;
    }
    // Nothing changes before every check passed: a failure leaves the tile as it was.
    Gameindexvalue = slot;
    std::copy(ads->MgLinkToList.begin(), ads->MgLinkToList.end(), Gamenavigationlinks.begin());
    if (raw) raw->texture = picture;
    if (clickActions_ == 0) {
        if (auto* button = GetComponent<engine::Button>()) {
            engine::Ref<Internaladvertisement> self;
            self = this;
            button->onClick.AddListener([self] {
                if (self) self->Click();
            });
            ++clickActions_;
        }
    }
}

void Internaladvertisement::Click() {
    const std::string& link = Gamenavigationlinks[static_cast<std::size_t>(Gameindexvalue)];
    if (!link.empty()) platform::Application::OpenURL(link);
}
