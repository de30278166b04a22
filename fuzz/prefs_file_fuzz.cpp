// The preferences file: whatever bytes are on disk, opening the store never
// crashes. A file that is not the game's is refused and left byte for byte,
// with nothing made beside it; for any other, a value written afterwards
// reads back from the file when it is opened again (a damaged file is moved
// aside, not trusted).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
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
    for (const auto& leftover : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(leftover.path());
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    engine::LogCapture quiet;
    {
        auto prefs = engine::FilePrefs::open(path);
        if (!prefs) {
            std::string after;
            if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
                char buf[4096];
                for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) after.append(buf, n);
                std::fclose(f);
            }
            const auto files = std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator());
            if (after != std::string(reinterpret_cast<const char*>(data), size) || files != 1) {
                std::fprintf(stderr, "a refused file was changed, or a file made beside it\n");
                std::abort();
            }
            return 0;
        }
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
