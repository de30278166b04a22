/*
 * Turns a scene argument into a build index in two stages: a check of its form that needs no build
 * table, then a lookup in the world's table, first by name and then by number.
 */
#include "app/scene_argument.h"

#include <cctype>
#include <charconv>

#include "engine/core/engine.h"

namespace holdout {

namespace {
constexpr int kHighestIndex = 1000;  // build indexes a command line may give
constexpr int kListedIndexes = 100;  // build indexes an unknown scene's message looks through
}  // namespace

std::string sceneArgumentError(const std::string& text) {
    if (text.empty()) return "needs a build index or a scene name";
    if (!std::isdigit(static_cast<unsigned char>(text[0]))) return {};
    int index = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), index);
    // Parsing stops at the first character that is no digit, so `12abc` shows in the end pointer
    // and a number too large for an int in the error code.
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || index > kHighestIndex)
        return engine::quoted(text) + " is not a build index (a whole number) or a scene name";
    return {};
}

int sceneIndexOf(const std::string& scene) {
    engine::World& w = engine::world();
    // Names go first, so a scene named "7" wins over build index 7.
    if (const int byName = w.sceneIndex(scene); byName >= 0) return byName;
    if (!sceneArgumentError(scene).empty() || !std::isdigit(static_cast<unsigned char>(scene[0]))) return -1;
    int index = -1;
    std::from_chars(scene.data(), scene.data() + scene.size(), index);
    return w.hasScene(index) ? index : -1;
}

std::string unknownScene(const std::string& scene) {
    std::string list;
    for (int i = 0; i < kListedIndexes; ++i)
        if (engine::world().hasScene(i))
            list += (list.empty() ? "" : ", ") + std::to_string(i) + " " + engine::world().sceneName(i);
    return "there is no scene " + engine::quoted(scene) + "; the build table has " + list;
}

}  // namespace holdout
