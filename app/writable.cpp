#include "app/writable.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace holdout {

bool canWriteFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(path, ec));
    if (existed && fs::is_directory(path, ec)) return false;
    // Opened for appending: an existing file keeps every byte.
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    std::fclose(f);
    if (!existed) fs::remove(path, ec);
    return true;
}

bool canWriteInto(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) return false;
    return canWriteFile((fs::path(dir) / (".holdout-write-check-" + std::to_string(::getpid()))).string());
}

}  // namespace holdout
