#include "app/runner.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "content/content.h"
#include "engine/core/engine.h"

namespace holdout {
namespace {

bool parseNumber(const std::string& text, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc{} && r.ptr == e && std::isfinite(out);
}

std::string fmt(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

}  // namespace

std::string usage() {
    return "usage: holdout [--seed N] [--seconds S] [--frame-time F] [--scene INDEX] [--status-every S]\n"
           "               [--prefs memory|default|PATH] [--no-bot]\n"
           "  plays a scene headless (default: Arcade, build index 4) for S seconds of game time\n"
           "  with a fixed frame time F (default 1/60 s) and prints a status line every few seconds.\n";
}

std::optional<RunOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](double lo, double hi, double& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            const std::string& v = args[++i];
            if (!parseNumber(v, out) || out < lo || out > hi) {
                error = a + ": \"" + v + "\" is not a number between " + fmt(lo) + " and " + fmt(hi);
                return false;
            }
            return true;
        };
        double v = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seed") {
            if (!value(0, 1e18, v) || v != std::floor(v)) {
                if (error.empty()) error = "--seed must be a whole number";
                return std::nullopt;
            }
            o.seed = static_cast<uint64_t>(v);
        } else if (a == "--seconds") {
            if (!value(0.001, 1e6, v)) return std::nullopt;
            o.seconds = static_cast<float>(v);
        } else if (a == "--frame-time") {
            if (!value(0.001, 0.25, v)) return std::nullopt;
            o.frameTime = static_cast<float>(v);
        } else if (a == "--scene") {
            if (!value(0, 1000, v) || v != std::floor(v)) {
                if (error.empty()) error = "--scene must be a whole number";
                return std::nullopt;
            }
            o.scene = static_cast<int>(v);
        } else if (a == "--status-every") {
            if (!value(0.1, 1e6, v)) return std::nullopt;
            o.statusEvery = static_cast<float>(v);
        } else if (a == "--prefs") {
            if (i + 1 >= args.size()) {
                error = "--prefs needs a value";
                return std::nullopt;
            }
            o.prefs = args[++i];
        } else if (a == "--no-bot") {
            o.bot = false;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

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
    if (!engine::world().load(opts->scene)) {
        std::fprintf(stderr, "holdout: there is no scene with build index %d\n", opts->scene);
        return 2;
    }
    double nextStatus = 0;
    while (engine::time().timePrecise() < opts->seconds) {
        eng.frame(opts->frameTime);
        if (engine::time().timePrecise() + 1e-9 >= nextStatus) {
            std::printf("t=%6.1fs scene=%s\n", engine::time().timePrecise(),
                        engine::world().activeScene().name().c_str());
            nextStatus += opts->statusEvery;
        }
    }
    std::printf("done: %.1f s of game time in %lld frames\n", engine::time().timePrecise(),
                static_cast<long long>(engine::time().frameCount()));
    return 0;
}

}  // namespace holdout
