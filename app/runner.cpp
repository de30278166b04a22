#include "app/runner.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/bot.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/host/host.h"
#include "engine/host/logging_host.h"
#include "engine/input/engine_input.h"
#include "modes/damage.h"
#include "modes/manager_game.h"
#include "shell/pref_keys.h"

namespace holdout {
namespace {

// --- numbers on the command line -------------------------------------------------------------------

bool parseNumber(const std::string& text, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc{} && r.ptr == e && std::isfinite(out);
}

bool parseWhole(const std::string& text, uint64_t& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc{} && r.ptr == e;
}

std::string fmt(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// --- watching the game ------------------------------------------------------------------------------

// What one status line shows.
struct Status {
    double time = 0;
    int32_t wave = 0, zombies = 0, kills = 0, level = 0, best = 0;
    float health = 0;
    bool dead = false;
    std::string scene;
    std::string line() const {
        char b[200];
        std::snprintf(b, sizeof b, "t=%7.1fs scene=%s wave=%d zombies=%d kills=%d level=%d best=%d health=%.1f%s",
                      time, scene.c_str(), wave, zombies, kills, level, best, health, dead ? " dead" : "");
        return b;
    }
};

// The game parts a status line reads, found once per scene and then kept by
// handle: a scan of every component each frame would cost more than the game.
class Watch {
public:
    Status read() {
        engine::World& w = engine::world();
        if (!manager_) manager_ = w.findFirst<Arcade::ManagerGame>();
        if (!health_) health_ = w.findFirst<Arcade::Damage>();
        Status s;
        s.time = engine::time().timePrecise();
        s.scene = w.activeScene().name();
        if (auto* m = manager_.get()) {
            s.wave = m->Wavenum;
            s.kills = m->KillCount;
            s.level = m->MaxXP;
        }
        s.best = engine::prefs().getInt(shell::keys::ZombiesKilled, 0);
        if (auto* d = health_.get()) {
            s.health = d->CurrentHealth;
            s.dead = d->PlayerIsDead;
        }
        s.zombies = static_cast<int32_t>(w.findAllWithTag("Zombie").size() + w.findAllWithTag("ZombieBoss").size());
        return s;
    }

private:
    engine::Ref<Arcade::ManagerGame> manager_;
    engine::Ref<Arcade::Damage> health_;
};

struct RunSummary {
    int32_t mostZombies = 0, mostKills = 0, kills = 0, wave = 0, level = 0, best = 0, deaths = 0, restarts = 0;
    int32_t lifeKills = 0;  // kills of the current life, to add only new ones
    double firstDeath = -1;
    int64_t frames = 0;
    bool wasDead = false;
    void note(const Status& s) {
        ++frames;
        mostZombies = std::max(mostZombies, s.zombies);
        mostKills = std::max(mostKills, s.kills);
        if (s.kills < lifeKills) lifeKills = 0;  // a restarted scene counts from 0 again
        kills += s.kills - lifeKills;
        lifeKills = s.kills;
        level = std::max(level, s.level);
        best = s.best;
        wave = std::max(wave, s.wave);
        if (s.dead && !wasDead) {
            ++deaths;
            if (firstDeath < 0) firstDeath = s.time;
        }
        wasDead = s.dead;
    }
    std::string line() const {
        char b[320];
        const std::string died =
            deaths == 0 ? "player never died"
                        : "player died " + std::to_string(deaths) + " time(s), first at " + fmt(firstDeath) + " s";
        std::snprintf(b, sizeof b,
                      "summary: %.1f s of game time in %lld frames, wave %d, kills %d, most kills in one life %d, "
                      "highest level %d, best score stored %d, most zombies at once %d, %s, %d restart(s)",
                      engine::time().timePrecise(), static_cast<long long>(frames), wave, kills, mostKills, level,
                      best, mostZombies, died.c_str(), restarts);
        return b;
    }
};

}  // namespace

// --- options -----------------------------------------------------------------------------------------

std::string usage() {
    return "usage: holdout [--seed N] [--seconds S] [--frame-time F] [--scene INDEX] [--status-every S]\n"
           "               [--prefs memory|default|PATH] [--no-bot]\n"
           "  plays a scene headless (default: Arcade, build index " +
           std::to_string(RunOptions{}.scene) + ") for S seconds of game time\n"
           "  with a fixed frame time F (default 1/60 s) and prints a status line every few seconds.\n";
}

std::optional<RunOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&]() -> const std::string* {
            if (i + 1 < args.size()) return &args[++i];
            error = a + " needs a value";
            return nullptr;
        };
        auto value = [&](double lo, double hi, double& out) {
            const std::string* v = next();
            if (!v) return false;
            if (!parseNumber(*v, out) || out < lo || out > hi) {
                error = a + ": \"" + *v + "\" is not a number between " + fmt(lo) + " and " + fmt(hi);
                return false;
            }
            return true;
        };
        auto whole = [&](uint64_t hi, uint64_t& out) {
            const std::string* v = next();
            if (!v) return false;
            if (!parseWhole(*v, out) || out > hi) {
                error = a + ": \"" + *v + "\" is not a whole number between 0 and " + std::to_string(hi);
                return false;
            }
            return true;
        };
        double v = 0;
        uint64_t n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seed") {
            if (!whole(UINT64_MAX, n)) return std::nullopt;
            o.seed = n;
        } else if (a == "--seconds") {
            if (!value(0.001, 1e6, v)) return std::nullopt;
            o.seconds = static_cast<float>(v);
        } else if (a == "--frame-time") {
            if (!value(0.001, 0.25, v)) return std::nullopt;
            o.frameTime = static_cast<float>(v);
        } else if (a == "--scene") {
            if (!whole(1000, n)) return std::nullopt;
            o.scene = static_cast<int>(n);
        } else if (a == "--status-every") {
            if (!value(0.1, 1e6, v)) return std::nullopt;
            o.statusEvery = static_cast<float>(v);
        } else if (a == "--prefs") {
            const std::string* path = next();
            if (!path) return std::nullopt;
            o.prefs = *path;
        } else if (a == "--no-bot") {
            o.bot = false;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

// --- the run -----------------------------------------------------------------------------------------

int runMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opts = parseOptions(args, error);
    if (!opts) {
        std::fprintf(stderr, "holdout: %s\n%s", error.c_str(), usage().c_str());
        return 2;
    }
    if (opts->help) {
        std::printf("%s", usage().c_str());
        return 0;
    }
    engine::Engine::Options eo;
    eo.seed = opts->seed;
    if (opts->prefs == "default") eo.prefs = engine::FilePrefs::open(engine::defaultPrefsPath());
    else if (opts->prefs != "memory") eo.prefs = engine::FilePrefs::open(opts->prefs);
    engine::Engine eng(std::move(eo));
    content::registerContent(eng);
    // Headless, the host activity is a log: every advert placement shows as a line.
    engine::installHost(std::make_unique<engine::LoggingHost>());
    if (!engine::world().load(opts->scene)) {
        std::fprintf(stderr, "holdout: there is no scene with build index %d\n", opts->scene);
        return 2;
    }
    Bot bot;
    Watch watch;
    RunSummary sum;
    double nextStatus = opts->statusEvery;  // the first line once the scene has run a while
    // Game time can stand still (a pause nobody lifts); real time bounds the run too.
    const double realLimit = std::max(60.0, 10.0 * opts->seconds);
    while (engine::time().timePrecise() < opts->seconds) {
        if (engine::time().realtimePrecise() > realLimit) {
            std::printf("stopped: game time stood still at %.1f s for too long\n", engine::time().timePrecise());
            break;
        }
        // The help overlay freezes the game until a key goes down; headless, one is pressed for it.
        if (engine::time().timeScale == 0 && engine::time().frameCount() % 30 == 1)
            engine::Input::script().tap(engine::KeyCode::Space);
        if (opts->bot) bot.steer();
        eng.frame(opts->frameTime);
        if (eng.quitRequested()) {
            std::printf("quit: the game ended the program at %.1f s\n", engine::time().timePrecise());
            break;
        }
        Status now = watch.read();
        sum.note(now);
        if (engine::time().timePrecise() + 1e-9 >= nextStatus) {
            std::printf("%s\n", now.line().c_str());
            nextStatus += opts->statusEvery;
        }
    }
    sum.restarts = bot.restarts();
    std::printf("%s\n", sum.line().c_str());
    return 0;
}

}  // namespace holdout
