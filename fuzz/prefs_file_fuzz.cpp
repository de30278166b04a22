// The preferences file: whatever bytes are on disk, opening the store never
// crashes, and a value written afterwards reads back from the file when it is
// opened again (a damaged file is moved aside, not trusted).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/holdout-prefs-fuzz-XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) std::abort();
        return std::string(made);
    }();
    const std::string path = dir + "/prefs.db";
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".damaged");
    std::filesystem::remove(path + "-journal");
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    engine::LogCapture quiet;
    {
        auto prefs = engine::FilePrefs::open(path);
        if (!prefs) std::abort();
        (void)prefs->getInt("Level", 1);
        (void)prefs->hasKey("Gold");
        prefs->setInt("FuzzCheck", 12345);
    }
    auto again = engine::FilePrefs::open(path);
    if (!again || again->getInt("FuzzCheck", -1) != 12345) {
        std::fprintf(stderr, "a value written to the store did not read back\n");
        std::abort();
    }
    return 0;
}
