/*
 * Turns character templates into computer-driven runners and sets them on the road for a race or a
 * single-player run. Each racer starts in FromTemplate, which leaves its runner behaviours
 * disabled; Drive then finds or adds the wanted one and fills it from the PlyerMStright still
 * attached to the same root. BuildRaceField resets the shared PelkMultiManager before it registers
 * anyone, then enters the player, the AI runners and, if one is kept, the ghost. Single-player
 * runners use the same AI builder but are never registered.
 */
#include "scenes/run/Racers.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "race/AIPlayerController.h"
#include "race/AITriggerCheck.h"
#include "race/GhostRecorder.h"
#include "race/GhostReplay.h"
#include "race/Opponent.h"
#include "race/PelkMultiManager.h"
#include "run/Lanes.h"
#include "run/Layers.h"
#include "run/LoopTrackCs.h"
#include "run/runner/PlyerMStright.h"
#include "run/track/LaneFollower.h"
#include "scenes/run/Build.h"
#include "scenes/run/Characters.h"
#include "scenes/run/SegmentLayout.h"

namespace scenes::run {

namespace {

using engine::GameObject;
using engine::Vector3;

// Disables every BasePlayerForMulti on the root, so a caller that reuses one from the template has
// to enable it again. A child missing under its name is skipped.
GameObject* FromTemplate(int character, Vector3 start) {
    GameObject* root = BuildCharacter(character);
    root->transform().setPosition(start);
    for (auto* r : root->GetComponents<BasePlayerForMulti>()) r->setEnabled(false);
    engine::Transform& t = root->transform();
    if (engine::Transform* body = t.Find("Body")) body->gameObject().tag = "Racer";
    if (engine::Transform* feet = t.Find("Feet")) feet->gameObject().layer = ::run::kRacerFeetLayer;
    if (engine::Transform* probe = t.Find("KillProbe")) probe->gameObject().SetActive(false);
    return root;
}

// `local` is relative to the holder, not the racer's root. The kinematic body lets the trigger
// move with its parent without gravity or contacts pushing it.
AITriggerCheck* Sensor(const char* name, GameObject* holder, Vector3 local) {
    GameObject* s = Empty(name, holder, local);
    s->layer = ::run::kSensorLayer;
    AddBox(s, true, {0, 0, 0}, {1.f, 1.f, 1.f});
    s->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    return s->AddComponent<AITriggerCheck>();
}

// The three sensors at the body's height, two levels below the root.
void AddSensors(GameObject* root) {
    // The offsets add up: the front sensor sits 3 + 14 = 17 ahead of the root, the side ones 3 + 4
    // = 7, all 2 below it.
    GameObject* holder = Empty("Sensors", root, {0, -2.f, 3.f});
    AITriggerCheck* front = Sensor("FrontSensor", holder, {0, 0, kSensorAhead});
    AITriggerCheck* left = Sensor("LeftSensor", holder, {-::run::kLaneWidth, 0, 4.f});
    AITriggerCheck* right = Sensor("RightSensor", holder, {::run::kLaneWidth, 0, 4.f});
    front->isFront = true;
    left->isLeft = true;
    right->isRight = true;
    // The front sensor holds both side sensors, so all three must exist before this link.
    front->leftTrigger = &left->gameObject();
    front->rightTrigger = &right->gameObject();
    if (auto* follow = root->GetComponent<::run::track::LaneFollower>())
        follow->parts.push_back(holder);
}

// The root must carry a PlyerMStright: it is read without a check, and being disabled does not
// matter since only its references are copied.
template <class Runner>
Runner* Drive(GameObject* root) {
    auto* runner = root->GetComponent<Runner>();
    if (!runner) runner = root->AddComponent<Runner>();
    const PlyerMStright* source = root->GetComponent<PlyerMStright>();
    runner->myplayer = source->myplayer;
    runner->anim = source->anim;
    runner->myttpic = source->myttpic;
    runner->boosterRocket = source->boosterRocket;
    runner->myPlayerPos = ::run::kLaneX;
    runner->restoreHeight = kStandHeight;
    return runner;
}

void MakeGhostly(GameObject* root) {
    for (auto* r : root->GetComponentsInChildren<engine::MeshRenderer>()) {
        engine::Color c = r->material()->color;
        c.a = kGhostAlpha;
        r->material()->color = c;
    }
}

// Numbers are 1-based and wrap past the last character. For player 1, k = 0, 1, 2 gives 2, 5, 8
// when there are at least eight characters.
int OtherCharacter(int player, int k) {
    return (player - 1 + 1 + 3 * k) % kCharacterCount + 1;
}

}  // namespace

GameObject* BuildAiRacer(int character, Vector3 start, float speed) {
    GameObject* root = FromTemplate(character, start);
    AddSensors(root);
    auto* ai = Drive<AIPlayerController>(root);
    const PlyerMStright* source = root->GetComponent<PlyerMStright>();
    ai->playerArrow = source->playerArrow;
    ai->ownAudio = source->ownAudio;
    ai->PlayerVelocity = speed;
    ai->StopRun = false;  // single-player keeps it; a race halts it until "GO"
    root->name = "AI" + std::to_string(character);
    return root;
}

GameObject* BuildOpponentRacer(int character, Vector3 start, bool ghostly) {
    GameObject* root = FromTemplate(character, start);
    auto* opponent = Drive<Opponent>(root);
    const PlyerMStright* source = root->GetComponent<PlyerMStright>();
    opponent->opponentArrow = source->playerArrow;
    // Needed because FromTemplate has switched off the template's own Opponent.
    opponent->setEnabled(true);
    if (ghostly) MakeGhostly(root);
    root->name = ghostly ? "Ghost" : "Opponent" + std::to_string(character);
    return root;
}

void BuildRaceField(GameObject& player, int character, float raceSpeed) {
    // Without a manager no racer is built at all.
    PelkMultiManager* manager = engine::FindOrCreateSingleton(PelkMultiManager::mee, "RaceManager");
    if (!manager) return;
    manager->restartSameMatchClick2();  // a new race: a new registry
    manager->allPlayersCharNamesDict.clear();
    LoopTrackCs::MyHeroTransform = &player;
    const std::string chosen = "Player" + std::to_string(character);
    // A player object without this behaviour is neither registered nor recorded, but the rest of
    // the field is still built.
    if (auto* you = player.GetComponent<PlyerMStright>()) {
        manager->RegisterRacer("You", *you, chosen);
        GameObject* referee = Empty("RaceReferee", nullptr);
        referee->AddComponent<race::GhostRecorder>()->runner = you;
    }

    // The second row stands in a side lane: in the middle it would stand between the camera and
    // the player and hide the player's runner for the whole countdown.
    const Vector3 grid[kRaceAiRunners] = {{::run::kLaneX[0], kStandHeight, 0},
                                          {::run::kLaneX[2], kStandHeight, 0},
                                          {::run::kLaneX[2], kStandHeight, -8}};
    // Paired with `grid` by index: at a race speed of 46 the runners get 45, 47 and 48, the
    // fastest starting 8 behind.
    const float speeds[kRaceAiRunners] = {raceSpeed - 1.f, raceSpeed + 1.f, raceSpeed + 2.f};
    for (int k = 0; k < kRaceAiRunners; ++k) {
        const int c = OtherCharacter(character, k);
        GameObject* ai = BuildAiRacer(c, grid[k], speeds[k]);
        manager->RegisterRacer("AI " + std::to_string(k + 1),
                               *ai->GetComponent<AIPlayerController>(),
                               "Player" + std::to_string(c));
    }

    auto ghost = race::GhostReplay::ChosenGhost();
    if (!ghost) return;
    // Skips the six letters of "Player", so "Player3" gives 3; a number must follow. Read before
    // the ghost's data is moved into the replay below.
    const int c = std::stoi(ghost->character.substr(6));
    GameObject* g = BuildOpponentRacer(c, player.transform().position(), true);
    auto* replay = g->AddComponent<race::GhostReplay>();
    replay->run = std::move(*ghost);
    manager->RegisterRacer(replay->racerId, *g->GetComponent<Opponent>(), replay->run.character);
    // A ghost is a shadow: it never shoves the runner whose race it replays.
    engine::Physics::IgnoreLayerCollision(::run::kRacerFeetLayer, ::run::kRunnerFeetLayer, true);
}

// Runners alternate between the outer lanes, each pair 6 further on: k = 0 and 1 stand at z 0, k =
// 2 and 3 at z 6. Speeds cycle through one below, equal to and one above `speed`. A count of zero
// builds none.
void BuildSinglePlayerAiRunners(int count, float speed) {
    for (int k = 0; k < count; ++k) {
        const int lane = k % 2 == 0 ? 0 : 2;
        BuildAiRacer(OtherCharacter(1, k), {::run::kLaneX[lane], kStandHeight, 6.f * (k / 2)},
                     speed + static_cast<float>(k % 3) - 1.f);
    }
}

}  // namespace scenes::run
