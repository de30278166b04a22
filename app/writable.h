// Checks made before play that an output can be written, so that a run
// that could not keep its result is refused at once rather than at its end.
#pragma once
#include <string>

namespace holdout {

/// Whether a file can be made or rewritten at `path`. A file that was not
/// there before is not left behind.
bool canWriteFile(const std::string& path);

/// Whether files can be written into the folder `dir`, which is made if it is missing.
bool canWriteInto(const std::string& dir);

}  // namespace holdout
