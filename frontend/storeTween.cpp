/*
 * Grants coins for the store page's offers. Update() turns a mouse press into a ray hit and passes
 * the object's name to OnOfferHit(), which pays at once or schedules giveCoins() or giveCoins2().
 * Those two go through PayOnce(), whose stored flags keep a second payout from happening.
 */
#include "frontend/storeTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "frontend/EventManager.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"

using platform::PlayerPrefs;

namespace {

// The page's coin read-out hears of the credit through the event manager.
void AddCoins(int coins) {
    // The sum is stored before the event goes out, so a listener that reads the wallet sees the
    // new total; the event carries just the credit, such as 2000.
    PlayerPrefs::SetInt(GameEnums::Coins, PlayerPrefs::GetInt(GameEnums::Coins) + coins);
    if (EventManager* events = EventManager::instance.get()) {
        CustomEvents evt(CustomEvents::walletChanged);
        evt.arguments()["coins"] = coins;
        events->dispatchEvent(evt);
    }
}

// Pays `coins` once: the flag goes from 0 to 1 with the payout.
void PayOnce(std::string_view flag, int coins) {
    // When several delayed calls are pending, the first sets the flag and the others return here.
    if (PlayerPrefs::GetInt(flag) != 0) return;
    PlayerPrefs::SetInt(flag, 1);
    AddCoins(coins);
}

}  // namespace

void storeTween::Start() {
    // The HasKey() test keeps a flag that is already 1 from being reset, which would let its offer
    // pay again.
    for (std::string_view key : {GameEnums::TotalUnlockedChars, std::string_view("ShareDone"),
                                 std::string_view("ShareDone2")})
        if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 0);
}

void storeTween::Update() {
    if (engine::SceneManager::GetActiveScene().name != "StorePage") return;
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    hit = {};
    if (engine::Physics::Raycast(ray, hit) && hit.gameObject) OnOfferHit(hit.gameObject->name);
}

void storeTween::OnOfferHit(std::string_view name) {
    if (name == "Recommend") {
        engine::Debug::Log("isclicked on google............");
        AddCoins(2000);
    } else if (name == "Share") {
        engine::Debug::Log("isclicked on FB.............");
        // Scheduled by name: the string has to match the entry in LR_METHODS, so rename both
        // together.
        Invoke("giveCoins", 2);
    } else if (name == "invite") {
        Invoke("giveCoins2", 2);
    }
}

void storeTween::giveCoins() {
    PayOnce("ShareDone", 2000);
}

void storeTween::giveCoins2() {
    PayOnce("ShareDone2", 5000);
}
