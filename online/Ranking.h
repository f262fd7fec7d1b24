// Ranking — what the leaderboard page and the daily reward page share: the player lists kept in
// step, the ranking by score, and the weekly winner generation.
//
//   online::PlayerLists lists;  lists.Append(users);       // in the order of the answer
//   online::RankByScore(lists);                           // descending; ties keep answer order
//   online::WriteWeeklyWinners(lists, WinnerDate(today));  // three records, none below 3 players
//
// The ranking is a stable sort by descending score: the same order as repeated neighbour swaps,
// in n log n instead of n squared (bench/online_bench.cpp shows both).
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "online/DatabaseHandler.h"

namespace online {

struct PlayerLists {
    std::vector<std::string> emails;
    std::vector<std::string> usernames;
    std::vector<int> CandyScores;
    std::vector<std::string> dpUrls;
    // Whether each record carried a "dpUrl" member at all (a missing one keeps a slot's picture).
    std::vector<bool> hasPicture;

    void Append(const DatabaseHandler::UserMap& users);
    void Clear();
    std::size_t size() const { return emails.size(); }
};

void RankByScore(PlayerLists& lists);
// The neighbour-swap ranking done literally (for the benchmark and as the test's reference).
void RankByNeighbourSwaps(PlayerLists& lists);

// "6/12/2020" for 6 December 2020: day/month/year without leading zeros.
std::string WinnerDate(std::chrono::sys_days day);

// The prize label of a winner position, or nothing for any other position.
const char* PrizeFor(int position);

// Writes the three best players as winners under "winner" + position + name + a random number
// (0 to 9 999 998, drawn apart for each); nothing with fewer than three players. `random` gives
// a number in [0, n).
void WriteWeeklyWinners(const PlayerLists& ranked, const std::string& date,
                        const std::function<int(int)>& random);

// The ISO week of a day, "2020-W49": the key that lets a week be settled only once.
std::string IsoWeekKey(std::chrono::sys_days day);

}  // namespace online
