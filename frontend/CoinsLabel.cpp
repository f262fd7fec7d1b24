/*
 * Writes a stored total into the text beside it. Start draws it once, then registers RefreshWallet
 * by name, so that string must match the method table.
 */
#include "frontend/CoinsLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "frontend/EventManager.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"

void CoinsLabel::Start() {
    RefreshWallet(nullptr);
    if (EventManager* events = EventManager::instance.get())
        events->addEventListener(std::string(CustomEvents::walletChanged), &gameObject(),
                                 "RefreshWallet");
}

void CoinsLabel::OnDestroy() {
    if (EventManager* events = EventManager::instance.get())
        events->removeAllEventListeners(&gameObject());
}

// The argument is ignored, which lets Start pass null. `showKeys` is read on each refresh.
void CoinsLabel::RefreshWallet(const CustomEvent*) {
    const auto key = showKeys ? GameEnums::Keys : GameEnums::Coins;
    if (auto* text = gameObject().GetComponent<engine::Text>())
        text->text = prefix + std::to_string(platform::PlayerPrefs::GetInt(key));
}
