// Checks made before play that an output can be written, so that a run
// that could not keep its result is refused at once rather than at its end,
// and that an input is a file of a size a run can take.
#pragma once
#include <cstdint>
#include <string>

namespace holdout {

/// Whether a file can be made or rewritten at `path`. A file that was not
/// there before is not left behind.
bool canWriteFile(const std::string& path);

/// Whether files can be written into the folder `dir`, which is made if it is missing.
bool canWriteInto(const std::string& dir);

/// Why `path` cannot be read as a `what` ("replay", "scenario") of at most
/// `most` bytes: a folder, or too large. Empty when it can.
std::string readableFileProblem(const std::string& path, const std::string& what, uintmax_t most);

}  // namespace holdout
