// DecorLinks — the two things the shared scene behaviours reach above frontend/.
//
// The press effect of a 3D button hides the level page's profile strip (missions/), and the
// camera intro looks at the runner of the track or of the menu's treadmill (run/). Those folders
// sit above frontend/, so they register the calls, once, while the program starts
// (missions/SliderControlHorizontal.cpp, run/loopTrackMenuCs.cpp). A call nobody registered does
// nothing: no strip to hide, no runner to look at.
//
//   HideLevelStrip()   the live profile strip's HideMe(), when a strip lives
//   WatchedRunner()    the runner object the camera intro turns to (may be null)
#pragma once

namespace engine {
class GameObject;
}

namespace frontend {

void HideLevelStrip();
engine::GameObject* WatchedRunner();

// Registration by the upper side. Each returns true, so a registration can initialise a constant.
bool ProvideHideLevelStrip(void (*call)());
bool ProvideWatchedRunner(engine::GameObject* (*lookup)());

}  // namespace frontend
