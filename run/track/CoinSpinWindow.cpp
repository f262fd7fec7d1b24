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
    for (const auto& segment : segments) {
        if (!segment) continue;
        Group g{segment, {}};
        Collect(segment->transform(), g.coins);
        groups_.push_back(std::move(g));
    }
}

void CoinSpinWindow::LateUpdate() {
    const PlyerMStright* runner = PlyerMStright::playerStraight.get();
    if (!runner) return;
    const float z = runner->transform().position().z;
    for (const Group& g : groups_) {
        // Coins of a segment off the track do nothing anyway; they are sorted out when it returns.
        if (!g.segment || !g.segment->activeSelf()) continue;
        for (const auto& coin : g.coins) {
            if (!coin) continue;
            const float d = coin->transform().position().z - z;
            const bool near = d > -behind && d < ahead;
            if (coin->enabled() != near) coin->setEnabled(near);
        }
    }
}

}  // namespace run::track
