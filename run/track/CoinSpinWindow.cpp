#include "run/track/CoinSpinWindow.h"

#include "run/runner/PlyerMStright.h"
#include "run/trackobjects/RoatatCoinSet.h"

namespace run::track {

namespace {

void Collect(engine::Transform& t, std::vector<engine::Ref<RoatatCoinSet>>& out) {
    if (auto* coin = t.gameObject().GetComponent<RoatatCoinSet>()) out.emplace_back(coin);
    for (engine::Transform* child : t.children()) Collect(*child, out);
}

}  // namespace

void CoinSpinWindow::Start() {
    for (const auto& segment : segments)
        if (segment) groups_.push_back({segment, {}, false});
}

void CoinSpinWindow::LateUpdate() {
    const PlyerMStright* runner = PlyerMStright::playerStraight.get();
    if (!runner) return;
    const float z = runner->transform().position().z;
    for (Group& g : groups_) {
        // Coins of a segment off the track do nothing anyway; they are sorted out when it returns.
        if (!g.segment || !g.segment->activeSelf()) continue;
        // A segment's coins are looked up when it first comes onto the track: a run's first
        // frame would otherwise walk every object of every segment.
        if (!g.collected) {
            Collect(g.segment->transform(), g.coins);
            g.collected = true;
        }
        for (const auto& coin : g.coins) {
            if (!coin) continue;
            const float d = coin->transform().position().z - z;
            const bool near = d > -behind && d < ahead;
            if (coin->enabled() != near) coin->setEnabled(near);
        }
    }
}

}  // namespace run::track
