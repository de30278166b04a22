#include "app/game_setup.h"

#include <memory>

#include "content/content.h"
#include "engine/host/host.h"
#include "engine/host/logging_host.h"
#include "modes/scene_table.h"

namespace holdout {

engine::Engine::Options engineOptions(uint64_t seed, const std::string& prefs) {
    engine::Engine::Options eo;
    eo.seed = seed;
    if (prefs == "default") eo.prefs = engine::FilePrefs::open(engine::defaultPrefsPath());
    else if (prefs != "memory") eo.prefs = engine::FilePrefs::open(prefs);
    return eo;
}

void installGame(engine::Engine& eng) {
    content::registerContent(eng);
    // Without the phone, the host activity is a log: every advert placement shows as a line.
    engine::installHost(std::make_unique<engine::LoggingHost>());
}

}  // namespace holdout
