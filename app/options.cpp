/*
 * Turns command-line words into a RunOptions through one table, whose rows pair an option's name
 * and help with a reader that stores the value or returns why it cannot. parseOptions runs the
 * readers in argument order and notes each option it accepted in the given set. Scenario settings
 * go through the same readers in applyDefault, which needs that set filled first so that the
 * command line wins. The usage text is built from the same rows, so a new row is parsed and
 * documented at once.
 */
#include "app/options.h"

#include "app/scene_argument.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>

#ifndef HOLDOUT_VERSION
#define HOLDOUT_VERSION "0.0.0"
#endif
#ifndef HOLDOUT_COMMIT
#define HOLDOUT_COMMIT "unknown"
#endif

namespace holdout {
namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "5s" leaves r.ptr short of the end and is refused, as are an empty text and a leading space or
// plus sign. It does read "inf" and "nan", hence the finite check.
bool parseNumber(const std::string& text, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc{} && r.ptr == e && std::isfinite(out);
}

// An unsigned from_chars takes no minus sign and reports overflow as an error instead of wrapping.
// "1e3" stops at the e and is refused.
bool parseWhole(const std::string& text, uint64_t& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc{} && r.ptr == e;
}

// Six significant digits at most, so a limit of 1e6 shows as 1e+06 in a message.
std::string fmt(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// Each option's value reader: it stores the value or returns why it cannot.
using Apply = std::function<std::string(RunOptions&, const std::string&)>;

// Both limits are allowed values. The lambda copies them and the field pointer, since it lives on
// in the table after this call returns.
Apply real(double lo, double hi, float RunOptions::*field) {
    return [=](RunOptions& o, const std::string& v) -> std::string {
        double d = 0;
        if (!parseNumber(v, d) || d < lo || d > hi)
            return engine::quoted(v) + " is not a number between " + fmt(lo) + " and " + fmt(hi);
        o.*field = static_cast<float>(d);
        return {};
    };
}

template <class T>
Apply whole(uint64_t lo, uint64_t hi, T RunOptions::*field) {
    return [=](RunOptions& o, const std::string& v) -> std::string {
        uint64_t n = 0;
        if (!parseWhole(v, n) || n < lo || n > hi)
            return engine::quoted(v) + " is not a whole number between " + std::to_string(lo) + " and " + std::to_string(hi);
        // Only hi guards this cast, so a row must pass a limit that its field's type can hold.
        o.*field = static_cast<T>(n);
        return {};
    };
}

// An empty argument, as a shell passes for "", is refused here and the field keeps its old value.
Apply text(std::string RunOptions::*field) {
    return [=](RunOptions& o, const std::string& v) -> std::string {
        if (v.empty()) return "needs a value that is not empty";
        o.*field = v;
        return {};
    };
}

// The text is ignored: a flag's row has no value name, so parseOptions hands its reader an empty
// string.
Apply flag(bool RunOptions::*field, bool value) {
    return [=](RunOptions& o, const std::string&) -> std::string {
        o.*field = value;
        return {};
    };
}

// One of two words: `no` clears the field, `yes` sets it.
Apply either(bool RunOptions::*field, const char* no, const char* yes) {
    return [=](RunOptions& o, const std::string& v) -> std::string {
        if (v != no && v != yes) return "\"" + v + "\" is not " + no + " or " + yes;
        o.*field = v == yes;
        return {};
    };
}

// One row of the table. A value name makes parseOptions consume the next argument as well; a row
// without a scenarioName can be set from the command line only.
struct Option {
    const char* name;
    const char* value;  // null for a flag
    const char* help;
    Apply apply;
    const char* scenarioName = nullptr;  // the scenario statement that sets it as a default
};

const std::vector<Option>& table() {
    // Built once, on first use, and never changed, so the row pointers that the lookups return
    // stay valid. The order here is the order of the usage text.
    static const std::vector<Option> options = {
        {"--scene", "INDEX|NAME", "scene to start in, by build index or name (default GameScene, index 4)",
         [](RunOptions& o, const std::string& v) -> std::string {
             if (std::string why = sceneArgumentError(v); !why.empty()) return why;
             o.scene = v;
             return {};
         },
         "scene"},
        {"--seed", "N", "seed of every random draw: the same seed plays the same game",
         whole(0, UINT64_MAX, &RunOptions::seed), "seed"},
        {"--seconds", "S", "game seconds to play (default 120)", real(0.001, 1e6, &RunOptions::seconds), "seconds"},
        {"--frame-time", "F", "real seconds per frame (default 1/60)", real(0.001, 0.25, &RunOptions::frameTime), "frame-time"},
        {"--status-every", "S", "game seconds between status lines (default 5)",
         real(0.1, 1e6, &RunOptions::statusEvery)},
        {"--no-bot", nullptr, "no bot: the player stands still", flag(&RunOptions::bot, false)},
        {"--bot-input", "named|touch",
         "the bot's hands: the touch layer's names (default), or only fingers on the on-screen controls",
         either(&RunOptions::botFingers, "named", "touch")},
        {"--touch-screen", "on|off",
         "the screen a touch screen, whose fingers press the menus' buttons (on with --bot-input touch and "
         "with a scenario's fingers)",
         either(&RunOptions::touchScreen, "off", "on")},
        {"--prefs", "memory|default|PATH",
         "preference store: this run only (default), the player's file, or a file path",
         [](RunOptions& o, const std::string& v) -> std::string {
             if (std::string why = prefsProblem(v); !why.empty()) return why;
             o.prefs = v;
             return {};
         },
         "prefs"},
        {"--graphics-memory", "MB", "graphics memory the device reports, read by the first boot",
         whole(1, 1 << 20, &RunOptions::graphicsMemory), "graphics-memory"},
        {"--zombies", "N", "zombies out at once: the scene's spawner's pool and batch follow, for scale runs",
         whole(0, 100000, &RunOptions::zombies)},
        {"--watch", "NAME", "a value to trace (repeatable): Type.field, Object/Type.field, time, runtime, frame, "
                            "scene, timeScale, zombies, objects, wave, kills, health, xp, pref.NAME, host.METHOD, host.last",
         [](RunOptions& o, const std::string& v) -> std::string {
             // Repeats add up here, while for an option with a single field the last one given
             // wins.
             o.watches.push_back(v);
             return {};
         }},
        {"--trace", "FILE", "a row of every watch per --trace-every: FILE.csv, FILE.jsonl, or - for stdout",
         text(&RunOptions::trace)},
        {"--trace-every", "S", "game seconds between trace rows (default 1; 0: every frame)",
         real(0, 1e6, &RunOptions::traceEvery)},
        {"--scenario", "FILE", "timed input and checks; exit 1 if a check fails", text(&RunOptions::scenario)},
        {"--record", "FILE", "write a replay: options, every input, digests of the game's state",
         text(&RunOptions::record)},
        {"--replay", "FILE", "play a replay back with no bot and check its digests; exit 1 on a difference",
         text(&RunOptions::replay)},
        {"--report", "DIR", "write trace.csv, summary.json and index.html with plots into DIR",
         text(&RunOptions::report)},
        {"--quiet", nullptr, "no log lines", flag(&RunOptions::quiet, true)},
        {"--log-level", "error|warn|info", "the least severe log lines written (default info)",
         [](RunOptions& o, const std::string& v) -> std::string {
             if (v != "error" && v != "warn" && v != "info") return engine::quoted(v) + " is not one of error, warn, info";
             o.logLevel = v;
             return {};
         }},
        {"--log", "FILE", "log lines to FILE instead of stderr", text(&RunOptions::logFile)},
        {"--version", nullptr, "print the version", flag(&RunOptions::version, true)},
        {"--help", nullptr, "this text", flag(&RunOptions::help, true)},
    };
    return options;
}

// Names match exactly, so "--seed=7" finds no row; the value has to be its own argument.
const Option* find(const std::string& name) {
    for (const Option& o : table())
        if (name == o.name) return &o;
    return nullptr;
}

const Option* findDefault(const std::string& name) {
    // The null test comes first because comparing a string with a null pointer is undefined.
    for (const Option& o : table())
        if (o.scenarioName && name == o.scenarioName) return &o;
    return nullptr;
}

}  // namespace

std::string prefsProblem(const std::string& value) {
    if (value == "memory") return {};
    // The word "default" is resolved before the check, so the message names the real path and not
    // the word.
    const std::string path = value == "default" ? engine::defaultPrefsPath() : value;
    const std::string why = engine::prefsPathProblem(path);
    if (why.empty()) return {};
    // A store that would keep nothing, or a file that is not the game's to write.
    return engine::quoted(path) + " " + why + "; use --prefs memory for a store of this run only, or a path of the game's own";
}

std::string versionLine() { return std::string("holdout ") + HOLDOUT_VERSION + " (" + HOLDOUT_COMMIT + ")"; }

std::string usage() {
    std::string s =
        "usage: holdout [options]\n"
        "  plays a scene headless at a fixed frame time, prints a status line every few\n"
        "  game seconds and a summary; status goes to stdout, log lines to stderr.\n";
    for (const Option& o : table()) {
        std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // Help starts at column 30. "  --log-level error|warn|info" is 29 characters and gets one
        // space; a left part of 30 or more puts its help on the next line, indented to the same
        // column.
        if (left.size() < 30) left.resize(30, ' ');
        else left += "\n" + std::string(30, ' ');
        s += left + o.help + "\n";
    }
    return s;
}

std::optional<RunOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    o.args = args;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Option* opt = find(a == "-h" ? "--help" : a);
        if (!opt) {
            error = "unknown option " + engine::quoted(a);
            return std::nullopt;
        }
        std::string value;
        if (opt->value) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            // Taken whatever it looks like, dashes included, which lets "--trace -" mean stdout.
            value = args[++i];
        }
        if (std::string why = opt->apply(o, value); !why.empty()) {
            error = a + ": " + why;
            return std::nullopt;
        }
        // The row's own name goes in, so -h is noted as --help. applyDefault looks these names up.
        o.given.insert(opt->name);
    }
    return o;
}

// "bot" is tested apart because its only row is the flag --no-bot, which has no scenario name and
// could not turn the bot on.
bool isDefaultName(const std::string& name) { return name == "bot" || findDefault(name) != nullptr; }

bool applyDefault(RunOptions& o, const std::string& name, const std::string& value, std::string& error) {
    if (name == "bot") {
        if (value != "on" && value != "off") {
            error = "bot takes on or off, not " + engine::quoted(value);
            return false;
        }
        // The value was checked above, so a bad word is an error even when --no-bot decides. With
        // that flag given, "bot on" succeeds and changes nothing.
        if (!o.given.count("--no-bot")) o.bot = value == "on";
        return true;
    }
    const Option* opt = findDefault(name);
    if (!opt) {
        error = engine::quoted(name) + " is not a setting";
        return false;
    }
    // The reader works on a copy, so a refused value leaves the caller's options as they were.
    RunOptions trial = o;  // checked even when the command line wins
    if (std::string why = opt->apply(trial, value); !why.empty()) {
        error = name + ": " + why;
        return false;
    }
    // With --seed 7 given, a scenario's seed 9 is checked in the copy and dropped, and 7 stays.
    // Defaults are not added to the given set, so a later default for the same setting replaces an
    // earlier one.
    if (!o.given.count(opt->name)) o = std::move(trial);
    return true;
}

}  // namespace holdout
