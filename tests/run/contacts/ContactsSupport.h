// Shared pieces of the runner-contact tests: the run fixture with everything the contacts write —
// a HUD with its read-outs, icons and bar, a track builder with 19 bare segments per copy, the
// flight segment's roads and coin rows and 15 coin sound players, a camera stand-in with the magnet
// icon, and the mission controller — plus a settled player's runner on a long road.
//
// Pickups are made two ways: `Touch` hands a trigger to the runner directly (the table logic, with
// exact timing), `Ahead` puts one in the runner's path so the physics world reports it.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "run/PickupRules.h"
#include "run/TrackThemes.h"
#include "run/runner/Tuning.h"
#include "scenes/run/Build.h"
#include "scenes/run/Segments.h"
#include "tests/run/RunTestSupport.h"

namespace contacts_test {

using engine::GameObject;
using engine::Vector3;

class ContactsFixture : public runtest::RunFixture {
  protected:
    static constexpr int kSegments = 19;

    ContactsFixture() { missionsScript::powerUpIndexes.clear(); }
    ~ContactsFixture() override { missionsScript::powerUpIndexes.clear(); }

    // The whole stage, and the runner settled on the road (gravity ramp finished).
    void SetUpStage() {
        Road(6000.f);
        hud = FullHud();
        builder = Builder();
        camera = CameraStandIn();
        missions = Missions();
        runner = Runner();
        Frames(90);
    }

    Gui_PlayArea* FullHud() {
        Gui_PlayArea* h = Hud();
        engine::Engine::BuildScope scope(eng_);
        auto text = [](const char* name) {
            GameObject* o = GameObject::Create(name);
            o->AddComponent<engine::Text>();
            return o;
        };
        h->coinsTxt = text("CoinsText");
        h->boosterIcon = text("BoosterIcon");
        h->CDoubleIcon = text("CDoubleIcon");
        h->boosterBar = GameObject::Create("BoosterBar");
        h->boosterIcon->SetActive(false);
        h->CDoubleIcon->SetActive(false);
        return h;
    }

    // A track builder that does not start by itself (no character, no overlay): its segments are
    // bare objects with an end anchor 240 ahead, enough for placements and the flight swap.
    LoopTrackCs* Builder() {
        engine::Engine::BuildScope scope(eng_);
        GameObject* obj = GameObject::Create("TrackManager");
        auto* b = obj->AddComponent<LoopTrackCs>();
        b->setEnabled(false);
        for (auto* copy : {&b->track1, &b->track2}) {
            for (int i = 0; i < kSegments; ++i) {
                GameObject* seg = GameObject::Create("Segment" + std::to_string(i));
                scenes::run::Empty("EndPos", seg, {0, 0, scenes::run::kSegmentLength});
                seg->SetActive(false);
                copy->themes.push_back(seg);
                copy->boosterPlaces.push_back(scenes::run::Empty("PowerUpPlace", seg));
            }
        }
        b->NextTrackPos = scenes::run::Empty("StartEnd", nullptr, {0, 0, 40});
        const auto& lists = run::track::ThemeLists();
        for (std::size_t i = 0; i < b->AllTracksDataList.size(); ++i)
            b->AllTracksDataList[i].TrackData = lists[i];
        b->AllTracksRandomNum = 0;
        GameObject* flight = b->track1.themes[run::track::kFlightSegment].get();
        for (int i = 0; i < 2; ++i) {
            GameObject* road = GameObject::Create("FlightRoad");
            road->transform().SetParent(&flight->transform(), false);
            auto* r = road->AddComponent<engine::MeshRenderer>();
            r->setEnabled(false);
            b->SafeThemeRoads.push_back(r);
            b->SafeThemeCoins.push_back(scenes::run::Empty("FlightCoins", flight, {0, 5, 0}));
        }
        const auto clip =
            engine::AudioClip::FromFloat("coin", std::vector<float>(22050, 0.1f), 1, 22050);
        for (int i = 0; i < run::pickup::kCoinSoundPlayers; ++i) {
            auto* src = GameObject::Create("CoinSound")->AddComponent<engine::AudioSource>();
            src->playOnAwake = false;
            src->clip = clip;
            b->CoinSoundPlayer.push_back(src);
        }
        b->ShieldEffect = GameObject::Create("ShieldEffect");
        b->ShieldEffect->SetActive(false);
        LoopTrackCs::looptrackCs = b;
        return b;
    }

    SmoothFollowCs* CameraStandIn() {
        engine::Engine::BuildScope scope(eng_);
        auto* cam = GameObject::Create("Main Camera")->AddComponent<SmoothFollowCs>();
        cam->setEnabled(false);  // the view is not under test; its fields are
        cam->magnetIcon = GameObject::Create("MagnetIcon");
        SmoothFollowCs::mee = cam;
        return cam;
    }

    missionsScript* Missions() {
        engine::Engine::BuildScope scope(eng_);
        return GameObject::Create("Missions")->AddComponent<missionsScript>();
    }

    // Missions on, the current mission asking for items tagged `tag`.
    void MissionFor(const std::string& tag) {
        missionsScript::missionsEnabled = true;
        missionsScript::missionNumber = 2;
        missionsScript::powerUpIndexes = {1, 3};
        missions->powerUps.assign(4, {});
        missions->powerUps[3] = GameObject::Create(tag);
        missions->currentCount = 10;
    }

    // A trigger off the track, handed to the runner as if its body had entered it.
    GameObject* Touch(const std::string& name, const std::string& tag,
                      GameObject* parent = nullptr) {
        GameObject* obj = Thing(name, tag, parent, {300, 0, 1000});
        runner->OnTriggerEnter(*obj->GetComponent<engine::BoxCollider>());
        return obj;
    }
    void Touch(GameObject* obj) {
        runner->OnTriggerEnter(*obj->GetComponent<engine::BoxCollider>());
    }

    GameObject* Thing(const std::string& name, const std::string& tag, GameObject* parent,
                      Vector3 worldPos, Vector3 size = {1, 1, 1}) {
        GameObject* obj = scenes::run::TriggerBox(name, tag, parent, {0, 0, 0}, size);
        obj->transform().setPosition(worldPos);
        return obj;
    }

    // A trigger in the runner's lane, `dz` ahead of its body, at the height of the middle of the
    // body's trigger (1.1 above its feet) plus `dy`.
    GameObject* Ahead(const std::string& name, const std::string& tag, float dz, float dy = 0.f,
                      Vector3 size = {1, 1, 1}) {
        const Vector3 b = runner->myplayer->transform().position();
        const float middle = b.y + 1.1f - run::runner::tuning::kBodyPivotHeight;
        return Thing(name, tag, nullptr, {b.x, middle + dy, b.z + dz}, size);
    }

    float RunnerY() const { return runner->transform().position().y; }
    float RunnerZ() const { return runner->transform().position().z; }
    bool Dead() const { return runner->StopRun && runner->anim->GetBool("Dead"); }

    Gui_PlayArea* hud = nullptr;
    LoopTrackCs* builder = nullptr;
    SmoothFollowCs* camera = nullptr;
    missionsScript* missions = nullptr;
    PlyerMStright* runner = nullptr;
};

}  // namespace contacts_test
