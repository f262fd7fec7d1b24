/*
 * Builds the mission display out of blocks, text meshes and particle systems, and stores the parts
 * the mission controller works with in that controller's fields. BuildMissionPanel first turns the
 * controller's own object into the panel under the camera, then fills it, hangs the overlay and
 * the picture beside it, and last hands the letter pickups to the track builder. Depth from the
 * lens decides what covers what: the picture is at 5.8, the panel at 6 and the overlay at 6.5, so
 * the dimming lies behind both. The picture, its burst and the letters start inactive.
 */
#include "scenes/run/MissionPanel.h"

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "missions/NextMissionWipe.h"
#include "missions/missionsScript.h"
#include "missions/nxtMissionAnim.h"
#include "run/LoopTrackCs.h"
#include "scenes/run/Build.h"
#include "scenes/run/Pickups.h"

namespace scenes::run {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector3;

// Camera-local layout: the panel sits this far in front of the lens, near the top of the view.
constexpr float kPanelDepth = 6.f;
constexpr float kPanelY = 2.55f;
// The mission background is drawn at this y scale; the flip between missions returns it there.
constexpr float kBgScaleY = 0.6f;

// Left empty here; a caller either stores the returned mesh in a controller field or sets its text
// at once, as the picture's label does.
engine::TextMesh* Text(const char* name, GameObject* parent, Vector3 at, float size, Color color,
                       TextAnchor anchor) {
    GameObject* obj = Empty(name, parent, at);
    auto* mesh = obj->AddComponent<engine::TextMesh>("");
    mesh->fontSize = 64;
    mesh->characterSize = size;
    mesh->bold = true;
    mesh->anchor = anchor;
    mesh->setColor(color);
    return mesh;
}

void Panel(missionsScript& missions) {
    GameObject* panel = &missions.gameObject();
    GameObject* bg = Empty("missionBg", panel, {0, 0, 0.1f});
    bg->transform().setLocalScale({1, kBgScaleY, 1});
    // Everything under the background is squashed by its y scale, so heights and y offsets are
    // divided by it first: 1.25 / 0.6 is about 2.08, which shows as 1.25 again. A new child here
    // needs the same division.
    Block("Board", bg, {0, 0, 0}, {4.6f, 1.25f / kBgScaleY, 0.05f},
          Unlit({0.08f, 0.12f, 0.28f, 0.85f}));
    // Lands 0.6 below the panel's middle, over the board's lower edge at -0.625, and a touch
    // nearer the lens so the board does not hide it.
    Block("Trim", bg, {0, -0.6f / kBgScaleY, -0.01f}, {4.6f, 0.06f / kBgScaleY, 0.05f},
          Unlit({1.f, 0.8f, 0.2f}));
    missions.missionBg = bg;

    const Color gold{1.f, 0.84f, 0.25f}, white = Color::White();
    missions.missionNumberTxt =
        Text("missionNumberTxt", panel, {0, 0.3f, 0}, 0.045f, gold, TextAnchor::MiddleCenter);
    // Count and item kind share one point: the count ends at x = -0.25 and the kind starts there,
    // so the pair stays joined however many digits the count has.
    missions.countText =
        Text("countText", panel, {-0.25f, -0.2f, 0}, 0.04f, white, TextAnchor::MiddleRight);
    missions.powerTxt =
        Text("powerTxt", panel, {-0.25f, -0.2f, 0}, 0.04f, white, TextAnchor::MiddleLeft);
    // The word to spell in grey, the letters already collected over it in gold.
    missions.wordTxtBack = Text("wordTxtBack", panel, {-0.1f, -0.2f, 0}, 0.05f,
                                Color{0.62f, 0.66f, 0.75f}, TextAnchor::MiddleLeft);
    // Same start, size and anchor as the grey word, so equal leading letters coincide; the -0.02
    // in z puts the gold in front.
    missions.wordTxt =
        Text("wordTxt", panel, {-0.1f, -0.2f, -0.02f}, 0.05f, gold, TextAnchor::MiddleLeft);

    GameObject* flash = Empty("letterCollectEffect", panel, {1.9f, -0.2f, -0.05f});
    auto* sparks = flash->AddComponent<engine::ParticleSystem>();
    sparks->emissionRate = 40;
    sparks->startColor = {1.f, 0.9f, 0.3f, 1.f};
    sparks->startSpeed = 1.5f;
    sparks->startSize = 0.12f;
    missions.letterCollectEffect = flash;
}

void Overlay(missionsScript& missions, GameObject& camera) {
    GameObject* blank = Empty("blankBg", &camera, {0, 0, kPanelDepth + 0.5f});
    // Starts with alpha 0: the overlay is active from the beginning but shows nothing until its
    // colour is changed.
    GameObject* image =
        Block("blankImage", blank, {0, 0, 0}, {20, 12, 0.02f}, Unlit({0.02f, 0.03f, 0.08f, 0.f}));
    missions.blankBg = blank;
    missions.blankImage = image;
}

void NextMissionPicture(missionsScript& missions, GameObject& camera) {
    GameObject* picture = Empty("nextMissionImg", &camera, {0, -0.6f, kPanelDepth - 0.2f});
    constexpr float kRibbonWidth = 4.2f;
    GameObject* ribbon = Block("Ribbon", picture, {0, 0, 0.05f}, {kRibbonWidth, 0.8f, 0.04f},
                               Unlit({0.85f, 0.2f, 0.35f}));
    // The band of light the sweep draws across the ribbon, between the ribbon and its words.
    GameObject* shine = Block("Shine", picture, {0, 0, 0.02f}, {kRibbonWidth, 0.8f, 0.02f},
                              Unlit({1.f, 0.93f, 0.55f, 0.8f}));
    shine->SetActive(false);
    auto* sweep = picture->AddComponent<nxtMissionAnim>();
    sweep->_thisRenderer = ribbon->GetComponent<engine::MeshRenderer>();
    auto* wipe = picture->AddComponent<missions::NextMissionWipe>();
    // Copies the sweep's renderer, so this has to follow the assignment above.
    wipe->source = sweep->_thisRenderer;
    wipe->bar = shine;
    // Ribbon, shine and wipe share one width; changing only one of them would make the band of
    // light miss the ribbon's ends.
    wipe->width = kRibbonWidth;
    Text("Label", picture, {0, 0, 0}, 0.06f, Color::White(), TextAnchor::MiddleCenter)->text =
        "NEXT MISSION!";
    // Switched off only after both components have their references.
    picture->SetActive(false);
    missions.nextMissionImg = picture;

    GameObject* burst = Empty("nextMissionParticleEffect", &camera, {0, -0.6f, kPanelDepth});
    auto* ps = burst->AddComponent<engine::ParticleSystem>();
    ps->emissionRate = 80;
    ps->startColor = {1.f, 0.85f, 0.3f, 1.f};
    ps->startSpeed = 3.f;
    ps->startSize = 0.1f;
    burst->SetActive(false);
    missions.nextMissionParticleEffect = burst;
}

// The letters wait out of sight; a word mission moves one at a time onto an anchor ahead.
void Letters(LoopTrackCs& builder, const PickupKit& kit) {
    GameObject* holder = Empty("Alphabets", nullptr, {0, -50.f, -400.f});
    for (char c = 'A'; c <= 'Z'; ++c) {
        // Pushed in order from A to Z, so in a list that was empty before, a letter's index is its
        // distance from 'A': 'C' is at 2. A second call would append another 26.
        GameObject* letter = kit.Letter(c, holder, {0, 0, 0});
        letter->SetActive(false);
        builder.alphabets.push_back(letter);
    }
}

}  // namespace

void BuildMissionPanel(missionsScript& missions, GameObject& camera, const PickupKit& kit,
                       LoopTrackCs& builder) {
    GameObject* panel = &missions.gameObject();
    panel->transform().SetParent(&camera.transform(), false);
    panel->transform().setLocalPosition({0, kPanelY, kPanelDepth});
    Panel(missions);
    Overlay(missions, camera);
    NextMissionPicture(missions, camera);
    Letters(builder, kit);
}

}  // namespace scenes::run
