/*
 * Plays the race start as a single coroutine. Start makes sure a manager exists, hides the label
 * and launches countDown, which writes each text through show and then releases the racers.
 */
#include "race/RaceCountdown.h"

#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"
#include "race/PelkMultiManager.h"

namespace race {

void RaceCountdown::Start() {
    // A race scene started directly has no manager from the menus: it makes its own.
    engine::FindOrCreateSingleton(PelkMultiManager::mee, "RaceManager");
    if (label) label->SetActive(false);
    StartCoroutine(countDown());
}

void RaceCountdown::show(const char* text) {
    if (!label) return;
    label->SetActive(true);
    if (auto* t = label->GetComponent<engine::Text>()) t->text = text;
}

engine::Coroutine RaceCountdown::countDown() {
    co_await engine::WaitForSeconds(leadIn);
    for (const char* number : {"3", "2", "1"}) {
        show(number);
        co_await engine::WaitForSeconds(step);
    }
    show("GO");
    // Without a manager nobody is released, yet released_ still turns true and the label still
    // hides.
    if (PelkMultiManager* manager = PelkMultiManager::mee.get()) manager->releaseAllRacers();
    released_ = true;
    co_await engine::WaitForSeconds(step);
    if (label) label->SetActive(false);
}

}  // namespace race
