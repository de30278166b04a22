// Replay files: whatever bytes are on disk, reading one gives a replay that
// says which version recorded it, or one message that says why not, never a
// crash; the command line it carries then parses or is refused with a message.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/options.h"
#include "app/replay.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        char tmpl[] = "/tmp/holdout-replay-fuzz-XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) std::abort();
        return std::string(made) + "/run.replay";
    }();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    engine::LogCapture quiet;
    std::string error;
    auto replay = holdout::Replay::load(path, error);
    if (!replay) {
        if (error.empty()) {
            std::fprintf(stderr, "a rejected replay gave no message\n");
            std::abort();
        }
        return 0;
    }
    if (replay->version().empty() || replay->lastFrame() < 0) {
        std::fprintf(stderr, "a replay was taken without a version or with a negative frame\n");
        std::abort();
    }
    std::string why;
    if (!holdout::parseOptions(replay->args(), why) && why.empty()) {
        std::fprintf(stderr, "the replay's options were refused without a message\n");
        std::abort();
    }
    return 0;
}
