/*
 * Checks paths before they are used, by trying the write or asking the file system, so that a
 * caller can refuse a bad one early.
 */
#include "app/writable.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/log.h"

namespace holdout {

bool canWriteFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Looks at the link itself, so a link with a missing target counts as existing and is not
    // removed below.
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
    // Its error is ignored because the next line decides; folders made here stay. The process id
    // keeps two running programs off the same probe file.
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) return false;
    return canWriteFile((fs::path(dir) / (".holdout-write-check-" + std::to_string(::getpid()))).string());
}

std::string readableFileProblem(const std::string& path, const std::string& what, uintmax_t most) {
    std::error_code ec;
    const std::string name = "the " + what + " " + engine::quoted(path);
    if (std::filesystem::is_directory(path, ec)) return name + " is a folder, not a file";
    // A size that cannot be read, as for a missing file, is no problem here: the result stays
    // empty.
    if (const uintmax_t size = std::filesystem::file_size(path, ec); !ec && size > most)
        return name + " has " + std::to_string(size) + " bytes; a " + what + " may have at most " +
               std::to_string(most);
    return {};
}

}  // namespace holdout
