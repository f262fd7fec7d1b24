/*
 * Holds a table of plain function pointers that the Provide functions fill and the page-side calls
 * read; a slot still null makes its call do nothing.
 */
#include "frontend/PageLinks.h"

namespace frontend {

namespace {

struct Links {
    PageCall toCharacterSelection = nullptr;
    PageCall toGameMode = nullptr;
    PageCall setPlaying = nullptr;
    PageCall characterPageOpened = nullptr;
    PageCall missionsOff = nullptr;
};

// Filled during static initialisation, before any page exists; never changed afterwards.
Links& links() {
    // Being local to the function, the table is built on first use, so registrations work whatever
    // order the static initialisers run in.
    static Links l;
    return l;
}

void call(PageCall f) {
    if (f) f();
}

}  // namespace

void GoToCharacterSelection() {
    call(links().toCharacterSelection);
}
void GoToGameMode() {
    call(links().toGameMode);
}
void SetRacePlaying() {
    call(links().setPlaying);
}
void CharacterPageOpened() {
    call(links().characterPageOpened);
}
void TurnMissionsOff() {
    call(links().missionsOff);
}

// Overwrites all three slots together, so a null argument switches that call off.
bool ProvideRaceCalls(PageCall toCharacterSelection, PageCall toGameMode, PageCall setPlaying) {
    links().toCharacterSelection = toCharacterSelection;
    links().toGameMode = toGameMode;
    links().setPlaying = setPlaying;
    return true;
}

// The parameter hides the helper of the same name here; it is stored, not run.
bool ProvideCharacterPageOpened(PageCall call) {
    links().characterPageOpened = call;
    return true;
}

bool ProvideMissionsOff(PageCall call) {
    links().missionsOff = call;
    return true;
}

}  // namespace frontend
