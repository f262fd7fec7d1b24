#include "run/track/ThemeSky.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "run/LoopTrackCs.h"
#include "run/runner/PlyerMStright.h"

namespace run::track {

engine::Color ThemeSky::targetFor(float runnerZ) const {
    const LoopTrackCs* builder = LoopTrackCs::looptrackCs.get();
    if (!builder) return startSky;
    for (const LoopTrackCs::Tracks* copy : {&builder->track1, &builder->track2}) {
        for (std::size_t i = 0; i < copy->themes.size() && i < segmentSky.size(); ++i) {
            const engine::GameObject* seg = copy->themes[i].get();
            if (!seg || !seg->activeSelf()) continue;
            const float z0 = seg->transform().position().z;
            if (runnerZ >= z0 && runnerZ < z0 + segmentLength) return segmentSky[i];
        }
    }
    return startSky;
}

void ThemeSky::Update() {
    const PlyerMStright* runner = PlyerMStright::playerStraight.get();
    if (!runner || !camera) return;
    const engine::Color target = targetFor(runner->transform().position().z);
    const float k = 1.f - std::exp(-rate * engine::Time::deltaTime());
    const engine::Color sky = engine::Lerp(camera->backgroundColor, target, k);
    camera->backgroundColor = sky;
    if (settings) settings->fogColor = sky;
}

}  // namespace run::track
