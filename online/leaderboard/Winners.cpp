// leaderbordScript: the weekly winners shown under the board, and their generation from this page.
#include <chrono>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/DatabaseHandler.h"
#include "online/leaderboard/leaderbordScript.h"

namespace {

// The row template's parts: under its first child, 0 name, 1 prize, 2 date, 3 the score holder
// (its first child the score), 4 the picture holder (its first child the picture).
engine::Transform* Part(engine::GameObject* row, int index) {
    // A row without a body, or a body with too few parts, gives null, and the helpers below accept
    // that.
    if (row->transform().childCount() == 0) return nullptr;
    engine::Transform* body = row->transform().GetChild(0);
    return index < body->childCount() ? body->GetChild(index) : nullptr;
}

// Passes null through, so it can be wrapped around Part without a test in between.
engine::Transform* FirstChild(engine::Transform* t) {
    return t && t->childCount() > 0 ? t->GetChild(0) : nullptr;
}

void SetText(engine::Transform* t, const std::string& text) {
    if (!t) return;
    if (auto* label = t->gameObject().GetComponent<engine::Text>()) label->text = text;
}

}  // namespace

// Requests the winners and starts the coroutine that builds their rows 2 seconds later. The six
// lists grow together, so one index means the same winner in each of them.
void leaderbordScript::GetWinners() {
    DatabaseHandler::GetWinners(
        [self = engine::Ref<leaderbordScript>(this), round = round_](const auto& winners) {
            // clearAll raises round_, so an answer to a request made before it is dropped instead
            // of being mixed into the new lists.
            if (!self || !winners || self->round_ != round) return;
            for (const auto& [key, w] : *winners) {
                self->Winnersusername.push_back(w.Name);
                self->WinnersEmails.push_back(w.EmailID);
                self->WinnersPosition.push_back(w.position);
                self->WinnersDates.push_back(w.dates);
                self->WinnerCandies.push_back(w.candies);
                self->WinnerDpUrl.push_back(w.winnerdp);
            }
        });
    StartCoroutine(GenerateWinner());
}

engine::Coroutine leaderbordScript::GenerateWinner() {
    co_await engine::WaitForSeconds(2.f);
    if (!WinnerRow || !WinnerParent) co_return;
    for (std::size_t i = 0; i < Winnersusername.size(); ++i) {
        engine::GameObject* row = engine::Instantiate(WinnerRow.get(), &WinnerParent->transform());
        if (!row) co_return;
        row->SetActive(true);
        row->transform().setLocalScale({1, 1, 1});
        // Rows stack downwards from the top of the list.
        if (auto* rt = row->GetComponent<engine::RectTransform>()) {
            rt->SetAnchor({0.5f, 1});
            rt->pivot = {0.5f, 1};
            // The anchor and pivot are at the top centre, so y runs negative going down. With a
            // row height of 100 and the gap of 6, the row at index 2 sits at -212.
            rt->setAnchoredPosition({0, -static_cast<float>(i) * (rt->sizeDelta.y + 6)});
        }
        // A winner without a link gets a random avatar. If no texture results, the row keeps the
        // template's picture.
        if (auto* picture = FirstChild(Part(row, 4)))
            if (auto* raw = picture->gameObject().GetComponent<engine::RawImage>())
                if (auto t = newLoadImageFromURl(WinnerDpUrl[i])) raw->texture = t;
        SetText(Part(row, 0), Winnersusername[i]);
        // A position without a prize leaves the template's text in place.
        if (const char* prize = online::PrizeFor(WinnersPosition[i])) SetText(Part(row, 1), prize);
        SetText(Part(row, 2), WinnersDates[i]);
        SetText(FirstChild(Part(row, 3)), WinnerCandies[i]);
        // Kept so that clearAll can destroy the rows before the list is built again.
        WinnerRows.emplace_back(row);
    }
}

// Fetches and ranks the players again, then writes the winners from that list. LeaderBoardSetup
// ranks after 4 seconds, so the 6 second wait in getTheWinners ends after the ranking.
void leaderbordScript::setWinners() {
    LeaderBoardSetup();
    StartCoroutine(getTheWinners());
}

// Only writes the winners. Unlike the coroutine of the same name in DailyReward, it neither resets
// the player's score nor depends on the settled week.
engine::Coroutine leaderbordScript::getTheWinners() {
    co_await engine::WaitForSeconds(6.f);
    // The day is taken from the system clock in UTC.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    online::WriteWeeklyWinners(players, online::WinnerDate(today),
                               [](int n) { return engine::Random::Range(0, n); });
}
