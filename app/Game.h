// Game — the executable's start-up and shutdown around the engine's frame loop.
//
// RunGame builds the engine with its subsystems and window, installs the player's data folder,
// preference store and settings, registers the scenes, runs frames until quit or --frames, and
// writes the report. It returns the process exit status.
#pragma once

#include "app/CommandLine.h"

namespace app {

int RunGame(const Options& options);

}  // namespace app
