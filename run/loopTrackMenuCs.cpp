#include "run/loopTrackMenuCs.h"

#include "frontend/DecorLinks.h"
#include "run/LoopTrackCs.h"

namespace {

// The runner a camera intro looks at: the track's in a run, else the one on the menu's treadmill.
engine::GameObject* WatchedRunner() {
    if (LoopTrackCs* track = LoopTrackCs::looptrackCs.get(); track && track->Player)
        return track->Player.get();
    engine::GameObject* holder = engine::GameObject::Find("MenuTrack");
    const auto* menu = holder ? holder->GetComponent<loopTrackMenuCs>() : nullptr;
    return menu ? menu->Player.get() : nullptr;
}
[[maybe_unused]] const bool kWatchedRunnerProvided = frontend::ProvideWatchedRunner(&WatchedRunner);

constexpr float kBehind = -160.f;  // a piece this far back has left the view
constexpr float kAhead = 240.f;    // where it goes instead

void PutAtZ(engine::GameObject* piece, float z) {
    engine::Vector3 p = piece->transform().position();
    p.z = z;
    piece->transform().setPosition(p);
}

}  // namespace

engine::GameObject* loopTrackMenuCs::piece(int index) const {
    if (index < 0 || index >= static_cast<int>(TrackGroup2.size())) return nullptr;
    return TrackGroup2[static_cast<std::size_t>(index)].get();
}

void loopTrackMenuCs::Update() {
    if (!canloopTrack) return;
    if (Player) PlayerDistance = Player->transform().position().z;
    engine::GameObject* first = piece(tnum0);
    engine::GameObject* second = piece(tnum1);
    if (!first || !second) return;
    if (bool3 && first->transform().position().z <= kBehind) {
        PutAtZ(second, kAhead);
        bool2 = true;
        bool3 = false;
    }
    if (bool2 && second->transform().position().z <= kBehind) {
        PutAtZ(first, kAhead);
        bool2 = false;
        bool3 = true;
    }
    for (engine::GameObject* p : {first, second})
        p->transform().Translate(p->transform().forward() * Speed);
}
