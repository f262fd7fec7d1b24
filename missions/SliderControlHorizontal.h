// SliderControlHorizontal — the horizontal profile strip of the level and result pages.
//
// createStoredLevels() readies the strip (on "LevelSelection" only while the mission popup is open;
// never again once a page action hid it: `IsForcedHide` lasts for the program run). While ready, a
// press on its "ParseProfile" collider drags the strip sideways within [minXLimit, maxXLimit]; a
// release flings it on to the limit in the direction of its last movement. HideMe() hides it for
// good; destroyObjects() takes its tiles away and resets the drag.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

class SliderControlHorizontal : public engine::Behaviour {
  public:
    static inline bool IsForcedHide = false;
    static inline engine::Ref<SliderControlHorizontal> mee;
    static inline bool levelsCreated = false;
    static inline std::array<bool, 16> locks{};  // not used
    static void ResetClassState() {
        IsForcedHide = false;
        mee.reset();
        levelsCreated = false;
        locks = {};
    }
    LR_CLASS_STATE(SliderControlHorizontal);

    engine::Ref<engine::GameObject> sliderpage;
    std::vector<engine::Ref<engine::GameObject>> itemArray;
    int totalButtons = 10;
    bool itemsCreated = false;
    float gapBetween = 5, topLimit = 0.2f, bottomLimit = 0.4f, yDeff = -0.09f;
    int tilesShowing = 3, levelNumber = 0;
    bool mousedown = false;
    float inix = 0, finx = 0, diff = 0, outspeed = 0, sliderpos = 0;
    float minXLimit = 0, maxXLimit = 0;
    std::string clickedon = "none";
    bool directclick = false;
    int resultIndex = -1;
    engine::Ref<engine::Camera> ScrollCamera;
    engine::Ref<engine::Collider> ScrollerCollider;
    std::vector<std::string> allCreatedItes, displayedIds;

    // Hides the live strip, if there is one.
    static void HideLive();
    void HideMe();
    void destroyObjects();
    void createStoredLevels();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void moveBy(float dx);
};
