// SpeedLines — thin streaks rushing past the camera, the look of a booster flight.
//
//     SpeedLines lines;
//     lines.Build(cameraObject, 28);          // once; the streaks are children of the camera
//     lines.Update(dt, strength);             // every frame; strength 0..1, 0 hides them
//
// Each streak is a long thin box in the camera's space, on a ring around the view axis (outside
// the middle of the screen, where the runner is), flying from far ahead of the camera to behind
// it and starting again further ahead. Their alpha follows `strength`, so they fade in and out
// with the booster rather than popping. All streaks share one material.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Material;
}

namespace run::fx {

class SpeedLines {
  public:
    void Build(engine::GameObject* camera, int count);
    void Update(float dt, float strength);

    bool built() const { return !lines_.empty(); }
    // Streaks drawn this frame (0 while hidden).
    int shown() const;
    float alpha() const;

    static constexpr float kNear = -2.f, kFar = 60.f;  // camera-space z range of the streaks
    static constexpr float kSpeed = 110.f;             // units per second toward the camera

  private:
    struct Line {
        engine::Ref<engine::GameObject> obj;
        float angle, radius, z;
    };
    std::vector<Line> lines_;
    std::shared_ptr<engine::Material> material_;
    bool visible_ = false;
};

}  // namespace run::fx
