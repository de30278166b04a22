#include "app/runner.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"

namespace holdout {

int runMain(int argc, char** argv) {
    (void)argc;
    (void)argv;
    engine::Engine eng;
    std::printf("holdout: nothing to run yet\n");
    return 0;
}

}  // namespace holdout
