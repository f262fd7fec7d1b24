/*
 * Holds players as parallel lists in which one index means one player, so whatever reorders one
 * list must reorder all of them. The usual path is Append, then RankByScore, then
 * WriteWeeklyWinners, which takes the first three entries as they stand and so needs ranked lists.
 */
#include "online/Ranking.h"

#include <algorithm>
#include <numeric>

#include "platform/rest/PathKey.h"

namespace online {

// Adds to what is already there; a caller that reloads must call Clear() first or players appear
// twice.
void PlayerLists::Append(const DatabaseHandler::UserMap& users) {
    for (const auto& [id, u] : users) {
        emails.push_back(u.EmailID);
        usernames.push_back(u.Name);
        CandyScores.push_back(u.CandiScore);
        dpUrls.push_back(u.dpUrl);
        hasPicture.push_back(u.dpUrlPresent);
    }
}

void PlayerLists::Clear() {
    emails.clear();
    usernames.clear();
    CandyScores.clear();
    dpUrls.clear();
    hasPicture.clear();
}

namespace {

// Puts element order[i] at place i. `order` must name each index once, because the elements are
// moved out.
template <class T>
void Permute(std::vector<T>& v, const std::vector<std::size_t>& order) {
    std::vector<T> out;
    out.reserve(v.size());
    for (std::size_t i : order) out.push_back(std::move(v[i]));
    v = std::move(out);
}

}  // namespace

void RankByScore(PlayerLists& l) {
    const std::size_t n = l.CandyScores.size();
    // Lists of unequal length are left as they are, since an index would no longer mean one
    // player.
    if (l.emails.size() != n || l.usernames.size() != n || l.dpUrls.size() != n) return;
    // Missing picture flags count as true.
    l.hasPicture.resize(n, true);
    // Sorting indices instead of scores gives one order to apply to every list: scores 10, 30, 20
    // give the order 1, 2, 0.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return l.CandyScores[a] > l.CandyScores[b];
    });
    Permute(l.emails, order);
    Permute(l.usernames, order);
    Permute(l.CandyScores, order);
    Permute(l.dpUrls, order);
    std::vector<bool> pictures;
    // vector<bool> has no real element references to move from, so the flags are copied by hand.
    for (std::size_t i : order) pictures.push_back(l.hasPicture[i]);
    l.hasPicture = std::move(pictures);
}

void RankByNeighbourSwaps(PlayerLists& l) {
    const std::size_t n = l.CandyScores.size();
    l.hasPicture.resize(n, true);
    // Each pass carries the lowest remaining score to the end, so n - 1 passes are enough. Writing
    // `pass + 1 < n` keeps the unsigned arithmetic from wrapping when the list is empty.
    for (std::size_t pass = 0; pass + 1 < n; ++pass)
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (l.CandyScores[i] < l.CandyScores[i + 1]) {
                std::swap(l.CandyScores[i], l.CandyScores[i + 1]);
                std::swap(l.emails[i], l.emails[i + 1]);
                std::swap(l.usernames[i], l.usernames[i + 1]);
                std::swap(l.dpUrls[i], l.dpUrls[i + 1]);
                // The elements are proxy objects, which need vector<bool>'s own swap.
                std::vector<bool>::swap(l.hasPicture[i], l.hasPicture[i + 1]);
            }
}

std::string WinnerDate(std::chrono::sys_days day) {
    const std::chrono::year_month_day d{day};
    return std::to_string(unsigned(d.day())) + "/" + std::to_string(unsigned(d.month())) + "/" +
           std::to_string(int(d.year()));
}

const char* PrizeFor(int position) {
    switch (position) {
        case 1:
            return "50$";
        case 2:
            return "20$";
        case 3:
            return "10$";
        default:
            return nullptr;
    }
}

void WriteWeeklyWinners(const PlayerLists& l, const std::string& date,
                        const std::function<int(int)>& random) {
    if (l.size() < 3 || l.usernames.size() < 3 || l.CandyScores.size() < 3 || l.dpUrls.size() < 3)
        return;
    for (int p = 1; p <= 3; ++p) {
        const std::size_t i = static_cast<std::size_t>(p - 1);
        const winner w(l.usernames[i], l.emails[i], p, date, std::to_string(l.CandyScores[i]),
                       l.dpUrls[i]);
        // The number becomes part of the key, so a repeat winner normally gets a new record
        // instead of replacing an earlier one.
        const int r = random(9'999'999);
        DatabaseHandler::PostWinner(
            w, "winner" + std::to_string(p) + l.usernames[i] + std::to_string(r), nullptr);
    }
}

std::string IsoWeekKey(std::chrono::sys_days day) {
    using namespace std::chrono;
    // The ISO year is the year of the week's Thursday.
    const weekday wd{day};
    const int isoDay = wd.iso_encoding();  // Monday 1 .. Sunday 7
    // Friday 1 January 2021 has isoDay 5, so its Thursday is 31 December 2020. That is 365 days
    // after 1 January 2020, and 365 / 7 + 1 gives week 53: "2020-W53".
    const sys_days thursday = day + days(4 - isoDay);
    const year_month_day ty{thursday};
    const sys_days jan1 = sys_days{ty.year() / January / 1};
    const int week = static_cast<int>((thursday - jan1).count() / 7) + 1;
    char text[32];
    std::snprintf(text, sizeof text, "%d-W%02d", int(ty.year()), week);
    return text;
}

}  // namespace online
