// PageLinks — the calls the pages make into the race manager and the run HUD, reached without
// including them.
//
// The menu and the character page drive the game: they move to character selection or back to
// the game-mode page through the race manager, set the race state to Playing when a run starts,
// and reset the revive price when the character page opens. The race manager (race/) and the HUD
// (run/) sit above frontend/, so they register what the pages call, once, while the program
// starts (race/PelkMultiManager.cpp, run/Gui_PlayArea.cpp). A call nobody registered does nothing,
// as a missing race manager does.
//
//   GoToCharacterSelection()   the race manager's gotoCharSel, when a manager lives
//   GoToGameMode()             the race manager's gotoGameMode, when a manager lives
//   SetRacePlaying()           the race state becomes Playing
//   CharacterPageOpened()      the next revive costs one key again
//   TurnMissionsOff()          the missions mode is off (a single-player run from the menu);
//                              the missions controller (missions/) registers it
#pragma once

namespace frontend {

using PageCall = void (*)();

void GoToCharacterSelection();
void GoToGameMode();
void SetRacePlaying();
void CharacterPageOpened();
void TurnMissionsOff();

// Registration by the upper side. Each returns true, so a registration can initialise a constant.
bool ProvideRaceCalls(PageCall toCharacterSelection, PageCall toGameMode, PageCall setPlaying);
bool ProvideCharacterPageOpened(PageCall call);
bool ProvideMissionsOff(PageCall call);

}  // namespace frontend
