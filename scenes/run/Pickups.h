// Pickups — everything the runner collects, built from primitives so each reads at a glance.
//
//     PickupKit kit;                                         // materials, once per scene build
//     kit.CoinRow(hazards, {kLaneX[0], 0, 80}, 6, 6.f);      // six spinning coins along lane 0
//     kit.Item(PickupKind::Hat, props, {0, 1.5f, 150});      // a top hat over the middle lane
//
// Every pickup is one object carrying its tag (the contact the runner's table matches), a tall
// trigger box on the pickup layer (from about the road to above a jump, so a jumping runner picks
// it up too) and, beneath it, the look:
//   "Coin"        gold disc on edge, spinning (RoatatCoinSet, tugged by a magnet) and going home
//                 when the runner meets it (cointRotation)
//   "Key"         silver-blue key            "Hat"     black top hat with a red band
//   "Fruit"       red apple with a leaf      "Ball"    white beach ball with coloured bands
//   "Umbrella"    striped canopy on a stick  "Trophy"  gold cup on a dark base
//   "Dice"        white die with black pips  "Star"    five-pointed yellow star
//   "Mysterybox"  purple crate with gold edges and a "?"
//   "Booster"     red and white rocket       "Magnet"  red horseshoe magnet with silver poles
//   "CoinDoubler" two gold coins and "x2"
// The three power-ups wear a glowing halo. Items other than coins turn and bob (Spinner) on their
// look only, so they never move a collider.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "scenes/run/Build.h"

namespace scenes::run {

enum class PickupKind {
    Key,
    Hat,
    Fruit,
    Ball,
    Umbrella,
    Trophy,
    Dice,
    Star,
    Mysterybox,
    Booster,
    Magnet,
    CoinDoubler
};

// The tag (and object name) of a pickup kind: "Key", "Hat", ... "CoinDoubler".
const char* PickupTag(PickupKind kind);

class PickupKit {
  public:
    PickupKit();

    // One coin at `pos` (its centre; 1.5 above the road stands it in the runner's reach). The spin
    // starts `spinDelay` seconds after the coin first runs.
    engine::GameObject* Coin(engine::GameObject* parent, engine::Vector3 pos,
                             float spinDelay) const;
    // A row holder at `origin` (its y is the road's) with `count` coins every `spacing` units along
    // +z; `heights` gives each coin's height above the road (1.5 when empty or short).
    engine::GameObject* CoinRow(engine::GameObject* parent, engine::Vector3 origin, int count,
                                float spacing, const std::vector<float>& heights = {}) const;
    // A row laid over water: its water check moves it to the middle lane and on, 10 units per
    // physics step, until it is clear of the water (CoinCheck). `origin.x` is the lane.
    engine::GameObject* WaterCoinRow(engine::GameObject* parent, engine::Vector3 origin, int count,
                                     float spacing) const;
    // Any other pickup, its look centred on `pos`.
    engine::GameObject* Item(PickupKind kind, engine::GameObject* parent,
                             engine::Vector3 pos) const;

    // A letter of a word mission (tag "alpha", named by its capital letter), on an anchor like a
    // power-up; the runner spells the word letter by letter.
    engine::GameObject* Letter(char letter, engine::GameObject* parent, engine::Vector3 pos) const;

    // The heights of `count` coins arcing over a jump (from the road to `peak` and back).
    static std::vector<float> Arc(int count, float peak);

  private:
    void look(PickupKind kind, engine::GameObject* look) const;
    void halo(engine::GameObject* look, engine::Color c) const;

    MaterialPtr gold_, goldDark_, silver_, keyBlue_, black_, red_, white_, green_, brown_, blue_,
        yellow_, purple_, orange_, flame_;
};

}  // namespace scenes::run
