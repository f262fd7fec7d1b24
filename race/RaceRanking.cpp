/*
 * Joins the race manager's per-racer maps into one sorted list and formats its entries. Rank
 * gathers by racer id, sorts, then numbers the places; StandingLine prints what Rank filled in.
 */
#include "race/RaceRanking.h"

#include <algorithm>
#include <cstdio>

#include "race/PelkMultiManager.h"

namespace race {

std::vector<Standing> Rank(const PelkMultiManager& manager) {
    std::vector<Standing> all;
    for (const auto& [id, racer] : manager.allPlayersDict) {
        Standing s;
        s.id = id;
        if (const auto c = manager.allPlayersCharNamesDict.find(id);
            c != manager.allPlayersCharNamesDict.end())
            s.character = c->second;
        // The first source that knows the id wins: score, stored end distance, then live position.
        // A null racer found in neither map keeps 0.
        if (const auto score = manager.mRacerScore.find(id); score != manager.mRacerScore.end()) {
            s.finished = true;
            s.finishTime = score->second.x;
            s.distance = score->second.z;
        } else if (const auto end = manager.endDistance.find(id);
                   end != manager.endDistance.end()) {
            s.distance = end->second;
        } else if (racer) {
            s.distance = RacerDistance(*racer);
        }
        if (racer) s.falls = racer->raceFalls;
        all.push_back(std::move(s));
    }
    // Finish times of 41.2 and 39.8 with a runner at 300 sort as 39.8, 41.2, 300.
    std::stable_sort(all.begin(), all.end(), [](const Standing& a, const Standing& b) {
        if (a.finished != b.finished) return a.finished;
        if (a.finished) return a.finishTime < b.finishTime;
        return a.distance > b.distance;
    });
    for (std::size_t i = 0; i < all.size(); ++i) all[i].place = static_cast<int>(i) + 1;
    return all;
}

std::string StandingLine(const Standing& s) {
    char text[160];
    // The cast drops the fraction, so 312.9 prints as 312; snprintf cuts a line longer than 159
    // characters.
    std::snprintf(text, sizeof text, "%d. %s (%s)  %d m%s  %d fall%s", s.place, s.id.c_str(),
                  s.character.c_str(), static_cast<int>(s.distance), s.finished ? "  finished" : "",
                  s.falls, s.falls == 1 ? "" : "s");
    return text;
}

}  // namespace race
