// Scenario files: any text parses to a scenario or to one "line N: why"
// message, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/scenario/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto scenario = holdout::parseScenario(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (scenario) {
        (void)scenario->watchNames();
    } else if (error.rfind("line ", 0) != 0) {
        std::fprintf(stderr, "a rejected scenario gave no line: '%s'\n", error.c_str());
        std::abort();
    }
    return 0;
}
