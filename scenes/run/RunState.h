// RunState — the class-level fields of a run put back to their program-start values.
//
// A process that plays more than one run from scratch (tests, benchmarks) calls ResetRunState
// before each, so a run never starts where the previous one ended (a booster or a water slide
// left on, a paused game, a finished race).
#pragma once

namespace scenes::run {

void ResetRunState();

}  // namespace scenes::run
