// The `holdout` program: plays a scene headless with a fixed frame time and
// prints what happens. Exit status: 0 a run that did what it was asked, 1 a
// failed scenario check, a replay that differs or a run that stalled, 2 a bad
// command line, scenario or replay file.
#pragma once
#include "app/options.h"

namespace holdout {

int runMain(int argc, char** argv);

}  // namespace holdout
