/*
 * Eases the scene's colours with one blend factor per frame. Update asks segmentAt which segment
 * lies under the runner, picks the target colours by that index or the start values for -1, and
 * passes the same index and factor on to easeLight. The current horizon, light and ambient colours
 * live in the camera, light and settings themselves, so each frame continues from what is there;
 * the zenith is the one colour kept in this object.
 */
#include "run/track/ThemeSky.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "run/LoopTrackCs.h"
#include "run/runner/PlyerMStright.h"

namespace run::track {

int ThemeSky::segmentAt(float runnerZ) const {
    const LoopTrackCs* builder = LoopTrackCs::looptrackCs.get();
    if (!builder) return -1;
    for (const LoopTrackCs::Tracks* copy : {&builder->track1, &builder->track2}) {
        // Stopping at segmentSky.size() makes a non-negative result a valid segmentSky index,
        // which Update relies on when it indexes without a check.
        for (std::size_t i = 0; i < copy->themes.size() && i < segmentSky.size(); ++i) {
            const engine::GameObject* seg = copy->themes[i].get();
            if (!seg || !seg->activeSelf()) continue;
            const float z0 = seg->transform().position().z;
            // The span is half-open: a segment at z 480 with length 240 covers 480 up to but not
            // including 720, so a runner on a seam belongs to the next segment.
            if (runnerZ >= z0 && runnerZ < z0 + segmentLength) return static_cast<int>(i);
        }
    }
    return -1;
}

void ThemeSky::Update() {
    const PlyerMStright* runner = PlyerMStright::playerStraight.get();
    if (!runner || !camera) return;
    const int seg = segmentAt(runner->transform().position().z);
    // For -1 this wraps to a huge value, so seg < 0 has to be tested before the index is used.
    const auto index = static_cast<std::size_t>(seg);
    const engine::Color target = seg < 0 ? startSky : segmentSky[index];
    const engine::Color targetTop = seg < 0                        ? startZenith
                                    : index < segmentZenith.size() ? segmentZenith[index]
                                                                   : target;
    // The exponential form makes the easing independent of frame rate: at rate 1.5, one second
    // leaves e^-1.5, about 22%, of the gap, however many frames it took.
    const float k = 1.f - std::exp(-rate * engine::Time::deltaTime());
    const engine::Color sky = engine::Lerp(camera->backgroundColor, target, k);
    // Seeded on the first Update, so a startZenith set after construction is honoured.
    if (!zenithSet_) zenith_ = startZenith;
    zenithSet_ = true;
    zenith_ = engine::Lerp(zenith_, targetTop, k);
    camera->backgroundColor = sky;
    if (skyCamera) skyCamera->backgroundColor = sky;
    if (settings) settings->fogColor = sky;
    if (backdrop) backdrop->sharedMaterial()->color = {zenith_.r, zenith_.g, zenith_.b, 1.f};
    easeLight(seg, k);
}

void ThemeSky::easeLight(int seg, float k) {
    if (segmentLight.empty()) return;
    const auto index = static_cast<std::size_t>(seg);
    // A segment without an entry here falls back to startLight, even when it has its own sky
    // colour.
    const ThemeLight& to =
        seg >= 0 && index < segmentLight.size() ? segmentLight[index] : startLight;
    if (engine::Light* light = sun.get()) {
        light->color = engine::Lerp(light->color, to.sun, k);
        light->intensity += (to.sunIntensity - light->intensity) * k;
    }
    if (engine::RenderSettings* s = settings.get()) {
        s->ambientLight = engine::Lerp(s->ambientLight, to.ambient, k);
        s->groundAmbient = engine::Lerp(s->groundAmbient, to.ground, k);
        s->rimLight = engine::Lerp(s->rimLight, to.rim, k);
    }
}

}  // namespace run::track
