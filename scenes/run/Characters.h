// Characters — the eleven playable characters "Player1" ... "Player11" as named templates.
//
//     RegisterCharacterTemplates(engine.resources());
//     GameObject* runner = engine::Instantiate(engine::Resources::Load("Player3"));
//
// Every character is built from primitives with its own colours, proportions and headwear, and is
// put together the same way:
//   "PlayerN"        the runner object: Rigidbody (mass kRunnerMass, no tipping), PlyerMStright
//                    (disabled: the track builder enables it for the player), its own audio
//                    source, LaneFollower; StopRun is stored false so a single-player runner
//                    starts running
//     "Body"         first child, the body `myplayer`, 3 ahead of the runner object and its pivot
//                    3.8 above the road (run::runner::tuning::kBodyPivotHeight: the ground ray of
//                    4 from there just reaches under the road); everything it carries hangs that
//                    far down. It carries the runner's trigger collider, tagged "Player", so
//                    contacts follow the lane the body is in
//       "Model"      the figure, with the Animator and the PoseDriver that poses it
//       "AJ"         where the shield effect is attached
//       "BoosterRocket" the flight pack, "PlayerTube" the swim ring, both hidden
//     "Feet"         the solid, round-bottomed collider the runner stands on (runner-feet layer:
//                    it meets only the ground, so every trigger is reported once, by the body)
//     "KillProbe"    a small trigger at chest height with its own kinematic body and layer
//                    (KillObjTrigger): meeting the ground or deep water there kills
//     "Marker", "PlayerArrow"  the marker picture and the race-mode arrow, hidden
// LaneFollower keeps "Feet" and "KillProbe" under the body's lane, so a runner stands on, runs
// into and drops into what lies in the lane it is seen in.
// The runner object stands kStandHeight above the road, the bottom of its feet on the road.
//
// Mass: forces act in the default force mode, through one 0.02 s physics step (velocity change
// F x 0.02 / m, against gravity during that step). With m = 30 and the run's gravity of -80.81:
// the jump (36000) leaves at 22.4 units/s and rises 3.3, clearing a 2.2-high obstacle by more than
// a unit, and lands after 0.57 s, inside the 0.6 s jump flag; the lane-change hop (20000)
// rises 1.0 for under a third of a second; the spring (50000) rises 6.5; the roll's slam (30000)
// brings the runner down at 20 units/s.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace scenes::run {

inline constexpr int kCharacterCount = 11;
inline constexpr float kRunnerMass = 30.f;

// Registers "Player1" ... "Player11".
void RegisterCharacterTemplates(engine::ResourceRegistry& resources);

// Builds character `number` (1..11) in the current scene.
engine::GameObject* BuildCharacter(int number);

// Only the figure of character `number`, posed by its own Animator: running, or idle when
// `running` is false. No body, physics or runner behaviour: the menu and the character page show
// it. The returned object is a holder whose origin lies at the figure's soles (place it on the
// surface it stands on; scaling it scales about the feet); the posed model is its child "Model".
engine::GameObject* BuildShowcaseFigure(int number, bool running);

// The display name of a character ("Runner", "Ninja", ...).
std::string CharacterName(int number);

}  // namespace scenes::run
