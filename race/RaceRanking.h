// RaceRanking — the standings of a race: who is placed where, how far each racer ran, how often
// each fell.
//
//     for (const race::Standing& s : race::Rank(*PelkMultiManager::mee)) ...
//
// Racers whose finish was recorded come first, by their finish time; every other racer (stopped
// mid-track when the first finish ended the race, or still running) follows by the distance it
// has run, farthest first; equal distances keep the registry's order. A racer's distance is the
// race distance: its root's z over 10, the scale of the race's distance read-out. A finished
// racer's distance is the one its score recorded; a racer stopped by the end is measured where
// the end stopped it (PelkMultiManager::endDistance), before the podium moves it.
#pragma once

#include <string>
#include <vector>

#include "race/RaceScore.h"

class PelkMultiManager;

namespace race {

struct Standing {
    int place = 0;  // 1 = first
    std::string id;
    std::string character;  // the character template it runs as
    float distance = 0;
    bool finished = false;
    float finishTime = 0;  // seconds from the release, when finished
    int falls = 0;
};

std::vector<Standing> Rank(const PelkMultiManager& manager);
// One line of the on-screen ranking: "1. You (Player3)  312 m  1 fall".
std::string StandingLine(const Standing& s);

}  // namespace race
