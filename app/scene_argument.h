// A scene on a command line (`--scene` of the runner and of the window): a
// build index or a scene name of the build table.
#pragma once
#include <string>

namespace holdout {

/// Why `text` cannot name a scene, before the table is known ("" when it can).
std::string sceneArgumentError(const std::string& text);
/// The build index the scene argument names in the installed game's table, or -1.
int sceneIndexOf(const std::string& scene);
/// What to say of a scene argument that names no scene: it, and every scene of the table.
std::string unknownScene(const std::string& scene);

}  // namespace holdout
