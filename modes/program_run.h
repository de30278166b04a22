// What the game keeps for as long as the program runs, outside any scene:
// the Arcade death count and the loading screen's next scene. An engine is a
// run of the program, so each new one starts them afresh; a process that
// makes several engines (tests, benchmarks) otherwise carries one run's deaths
// into the next, and the same seed would not play the same game.
#pragma once

namespace modes {

void beginProgramRun();

}  // namespace modes
