// PopLabels — short words that pop up from the runner and fade ("+1", "MAGNET").
//
//     PopLabels labels;
//     labels.Build(4);                                  // once: a small pool of 3D texts
//     labels.Show("+1", gold);                          // a pickup
//     labels.Update(dt, runnerPosition);                // every frame
//
// A label grows quickly from nothing to a little over its size, settles, rises above the runner
// and fades out over `kLife` seconds. It follows the runner, so it stays readable at any speed.
// When every label is busy the oldest one is reused.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class TextMesh;
}

namespace run::fx {

class PopLabels {
  public:
    void Build(int count);
    void Show(const std::string& text, const engine::Color& color);
    // A running tally ("+1", "+2", ...): while the tally's label is still fresh, an amount adds to
    // it and pops it again instead of stacking a new label; else a new tally starts.
    void Tally(int amount, const engine::Color& color);
    void Update(float dt, const engine::Vector3& runner);

    bool built() const { return !labels_.empty(); }
    // The label shown most recently while it is still up, else null.
    const engine::TextMesh* newest() const;
    int live() const;

    static constexpr float kLife = 0.8f;    // seconds a label stays
    static constexpr float kRise = 1.6f;    // units it rises over its life
    static constexpr float kAbove = 1.8f;   // where it starts above the runner's body
    static constexpr float kFresh = 0.45f;  // seconds a tally keeps adding

  private:
    struct Label {
        engine::Ref<engine::GameObject> obj;
        engine::TextMesh* text = nullptr;
        engine::TextMesh* shadow = nullptr;  // a dark copy just behind, so it reads on any ground
        engine::Color color;
        float age = kLife;
        int order = 0;
    };
    Label* show(const std::string& text, const engine::Color& color);

    std::vector<Label> labels_;
    int shownCount_ = 0;
    int tally_ = 0, tallyOrder_ = -1;
};

}  // namespace run::fx
