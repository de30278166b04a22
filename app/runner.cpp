#include "app/runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>

#include "app/bot.h"
#include "app/replay.h"
#include "app/report.h"
#include "app/game_setup.h"
#include "app/horde.h"
#include "app/perf.h"
#include "app/scenario/scenario.h"
#include "app/scenario/scenario_run.h"
#include "app/status.h"
#include "app/watch.h"
#include "app/writable.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_queries.h"
#include "engine/render/system_info.h"
#include "engine/ui/ui_system.h"
#include "modes/scene_table.h"

namespace holdout {
namespace {

constexpr double kStallSeconds = 30;  // runtime with game time frozen and nothing left to do

std::string fmt(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// --- watching the game ------------------------------------------------------------------------------

struct RunSummary {
    int32_t mostZombies = 0, mostKills = 0, kills = 0, wave = 0, level = 0, best = 0, deaths = 0, restarts = 0;
    int32_t lifeKills = 0;  // kills of the current life, to add only new ones
    std::string lastScene;  // the last scene loaded other than the loading scene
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
    /// A restart, whoever asked for it (the bot, a scenario, the player in a
    /// window): a scene that comes back with only the loading scene between.
    void noteLoad(const std::string& scene) {
        if (scene == modes::scenes::Loading.name) return;
        if (scene == lastScene) ++restarts;
        lastScene = scene;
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

// --- setting up -----------------------------------------------------------------------------------------

int refuse(const std::string& why) {
    std::fprintf(stderr, "holdout: %s\n", why.c_str());
    return 2;
}

// The options a replay keeps from its recording: those that shape the game.
std::vector<std::string> gameShapingArgs(const std::vector<std::string>& args) {
    static const std::set<std::string> shaping = {"--scene",  "--seed",    "--seconds",         "--frame-time",
                                                  "--prefs",  "--zombies", "--graphics-memory", "--touch-screen"};
    std::vector<std::string> out;
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (shaping.count(args[i])) {
            out.push_back(args[i]);
            out.push_back(args[++i]);
        }
    return out;
}

// --- the run --------------------------------------------------------------------------------------------

// One headless run of a game that stands in its first scene: frame by frame
// it gives the inputs, plays the frame, checks what is due and samples the
// watches, until the game time is up or something stops it; then it prints
// the summary and the verdicts.
class Run {
public:
    Run(RunOptions opts, std::optional<Scenario> scenario, std::optional<Replay> replay)
        : opts_(std::move(opts)), scenario_(std::move(scenario)), replay_(std::move(replay)) {}
    /// Checks the names and opens the outputs; the exit code when the run is refused.
    std::optional<int> prepare();
    /// The frames and the verdicts; the exit code.
    int play();

private:
    std::optional<int> checkNames();
    std::optional<int> openOutputs();
    void hookSceneLoads();
    bool outOfRuntime(double runtimeAfter);
    void giveInputs(int64_t frame, double runtimeAfter);
    bool playFrame();
    void noteReadNames();
    std::optional<int> refuseUnreadNames();
    void afterSceneLoad();
    bool checkFrame(int64_t frame);
    void sample();
    bool stalled(int64_t frame);
    int finish();
    void setPool();
    Figures summaryFigures() const;

    RunOptions opts_;
    std::optional<Scenario> scenario_;
    std::optional<Replay> replay_;
    std::vector<Watch> watches_;
    std::vector<Value> traceRow_;
    struct Unread {
        Watch watch;
        std::string where;  // where it was asked for
    };
    std::vector<Unread> unread_;  // names that have read nothing yet
    Trace trace_;
    Recorder rec_;
    std::vector<Watch> reportWatchList_;
    std::vector<std::vector<Value>> reportRows_;
    bool sceneLoaded_ = false;
    RunSummary sum_;
    int loadedHook_ = 0;
    std::optional<ScenarioRun> scene_;
    Bot bot_;
    bool answerScreens_ = false;
    StatusReader statusReader_;
    std::optional<Perf> perf_;
    bool loadedLastFrame_ = false;
    int64_t digestEvery_ = 1;
    double nextStatus_ = 0, nextTrace_ = 0, nextReportRow_ = 0;
    double frozenSince_ = 0, lastGameTime_ = -1;
    int exitCode_ = 0;
    std::chrono::steady_clock::time_point wallStart_;
    double runtimeLimit_ = 0;
};

// Every name the run reads, checked once the first scene stands.
std::optional<int> Run::checkNames() {
    std::vector<std::pair<std::string, std::string>> toCheck;  // name, where it was asked for
    for (const std::string& n : opts_.watches) toCheck.emplace_back(n, "--watch");
    if (scenario_)
        for (const auto& [n, line] : scenario_->watchNames())
            toCheck.emplace_back(n, opts_.scenario + ":" + std::to_string(line));
    for (const auto& [n, where] : toCheck) {
        std::string error;
        auto w = Watch::parse(n, error);
        if (!w) return refuse(where + ": " + error);
        if (where == "--watch") watches_.push_back(*w);
        unread_.push_back({std::move(*w), where});
    }
    return std::nullopt;
}

// The trace, the recording and the report's watches.
std::optional<int> Run::openOutputs() {
    if (!opts_.trace.empty()) {
        std::string error;
        if (!trace_.open(opts_.trace, opts_.watches, versionLine(), opts_.seed, opts_.args, error)) return refuse(error);
    }
    if (!opts_.record.empty()) {
        std::string error;
        // A replay runs without the scenario, so the settings the scenario
        // gave (its scene, seed, frame time) go into the recording with the
        // command line; each scenario setting is named "--" + its statement.
        std::vector<std::string> recorded = opts_.args;
        if (scenario_)
            for (const Scenario::Default& d : scenario_->defaults)
                if (d.name != "bot" && !opts_.given.count("--" + d.name)) recorded.insert(recorded.end(), {"--" + d.name, d.value});
        if (opts_.touchScreen && !opts_.given.count("--touch-screen")) recorded.insert(recorded.end(), {"--touch-screen", "on"});
        if (!rec_.open(opts_.record, recorded, error)) return refuse(error);
    }
    // Checked now, as the trace and the recording are opened now: not after the whole run has played.
    if (!opts_.report.empty() && !canWriteInto(opts_.report))
        return refuse("--report: cannot write into " + engine::quoted(opts_.report));
    for (const std::string& n : reportWatches()) {
        std::string unused;
        reportWatchList_.push_back(*Watch::parse(n, unused));
    }
    return std::nullopt;
}

// --zombies: the spawner's pool and batch are read when its scene starts, so they are set after every load.
void Run::hookSceneLoads() {
    loadedHook_ = engine::world().onSceneLoaded([this](engine::Scene& s, engine::LoadMode) {
        sceneLoaded_ = true;
        sum_.noteLoad(s.name());
    });
}

void Run::setPool() {
    std::string error;
    if (!setHorde(opts_.zombies, error))
        engine::log(engine::LogLevel::Warn, "--zombies: this scene has no zombie spawner with a pool");
}

std::optional<int> Run::prepare() {
    // Fingers that play press the menus' buttons as on a phone.
    if (opts_.botFingers || (scenario_ && scenario_->usesFingers())) opts_.touchScreen = true;
    engine::UiSystem::get().touchScreen = opts_.touchScreen;
    if (auto refused = checkNames()) return refused;
    if (auto refused = openOutputs()) return refused;
    hookSceneLoads();
    if (scenario_) scene_.emplace(std::move(*scenario_), opts_.scenario);
    bot_.useFingers(opts_.botFingers);
    bot_.onClick = [this](const std::string& name) { rec_.click(name); };
    // The help overlay and the tutorial's lessons wait for the player: the bot
    // answers them, and so does a run with no bot unless a scenario gives every input itself.
    answerScreens_ = !replay_ && (opts_.bot || !scene_);
    perf_.emplace(!opts_.report.empty());
    digestEvery_ = std::max<int64_t>(1, std::llround(1.0 / opts_.frameTime));
    nextStatus_ = opts_.statusEvery;  // the first line once the scene has run a while
    wallStart_ = std::chrono::steady_clock::now();
    // A run whose game time crawls (a slow-motion scale) still ends.
    runtimeLimit_ = std::max(60.0, 10.0 * opts_.seconds);
    return std::nullopt;
}

bool Run::outOfRuntime(double runtimeAfter) {
    if (runtimeAfter <= runtimeLimit_) return false;
    engine::Clock& clock = engine::time();
    std::printf("stopped: %.1f s of runtime for %.1f s of game time\n", clock.realtimePrecise(), clock.timePrecise());
    exitCode_ = 1;
    return true;
}

// What goes into frame `frame`: the recording's inputs, or the scenario's, the bot's and the screens' answers.
void Run::giveInputs(int64_t frame, double runtimeAfter) {
    // Physics queries apply the world's pending changes; the bot asks some
    // and a replay asks none, so they are applied here for both, at the
    // same point of every frame, or a replay would drift from its recording.
    // That is the engine's work of the frame, and timed with it; the input is not.
    perf_->begin();
    engine::Physics::syncTransforms();
    perf_->pause();
    rec_.beginInputs(frame);
    if (replay_) replay_->giveInputs(frame);
    else {
        if (scene_) scene_->giveDue(runtimeAfter, rec_);
        if (answerScreens_) bot_.continueWaitingScreen();
        if (opts_.bot) bot_.steer();
    }
    rec_.endInputs();
}

// One frame of the engine, timed; false when the game ended the program.
bool Run::playFrame() {
    engine::Clock& clock = engine::time();
    perf_->resume();
    engine::Engine::current().frame(opts_.frameTime);
    perf_->end(clock.realtimePrecise(), sceneLoaded_ || loadedLastFrame_);
    loadedLastFrame_ = sceneLoaded_;
    if (!engine::Engine::current().quitRequested()) return true;
    std::printf("quit: the game ended the program at %.1f s\n", clock.timePrecise());
    return false;
}

// Names that read nothing yet: some things exist only once a scene has
// started (the zombies its spawner clones from its pools), so a name counts
// as wrong only if it has read nothing by the end of the run.
void Run::noteReadNames() {
    std::erase_if(unread_, [](Unread& u) { return u.watch.found(); });
}

// Each name that never read a value in the whole run, with the reason; the exit code when there is one.
std::optional<int> Run::refuseUnreadNames() {
    if (unread_.empty()) return std::nullopt;
    for (Unread& u : unread_) {
        std::string error;
        u.watch.resolves(error);
        refuse(u.where + ": " + error + " (read nothing in the whole run)");
    }
    return 2;
}

void Run::afterSceneLoad() {
    if (!sceneLoaded_) return;
    sceneLoaded_ = false;
    if (opts_.zombies >= 0) setPool();
}

// The scenario's checks, the recording's digest and the replay's comparison; false when the replay differs.
bool Run::checkFrame(int64_t frame) {
    if (scene_) scene_->checkAfterFrame();
    rec_.frameDone(frame, frame % digestEvery_ == 0);
    if (!replay_) return true;
    std::string report;
    if (replay_->check(frame, report)) return true;
    std::printf("%s\n", report.c_str());
    exitCode_ = 1;
    return false;
}

// The trace's and the report's rows when due, and the status line.
void Run::sample() {
    const double now = engine::time().timePrecise();
    if (trace_.active() && now + 1e-9 >= nextTrace_) {
        traceRow_.clear();  // kept: a trace row can be due every frame
        for (Watch& w : watches_) traceRow_.push_back(w.read());
        trace_.row(traceRow_);
        nextTrace_ = opts_.traceEvery > 0 ? nextTrace_ + opts_.traceEvery : now;
        if (opts_.traceEvery > 0 && nextTrace_ <= now) nextTrace_ = now + opts_.traceEvery;
    }
    if (!opts_.report.empty() && now + 1e-9 >= nextReportRow_) {
        std::vector<Value> row;
        for (Watch& w : reportWatchList_) row.push_back(w.read());
        reportRows_.push_back(std::move(row));
        nextReportRow_ += 1;
    }
    const Status& st = statusReader_.read();
    sum_.note(st);
    if (now + 1e-9 >= nextStatus_) {
        std::printf("%s\n", st.line().c_str());
        nextStatus_ += opts_.statusEvery;
    }
}

// A stall: game time frozen, and no statement of the scenario still to come that could lift it.
bool Run::stalled(int64_t frame) {
    engine::Clock& clock = engine::time();
    const double now = clock.timePrecise();
    if (now != lastGameTime_) {
        lastGameTime_ = now;
        frozenSince_ = clock.realtimePrecise();
        return false;
    }
    if (clock.realtimePrecise() - frozenSince_ < kStallSeconds || (scene_ && scene_->pending()) ||
        (replay_ && frame < replay_->lastFrame()))
        return false;
    std::printf("stopped: game time stood still at %.1f s for %.0f s of runtime with nothing left to do\n", now,
                kStallSeconds);
    exitCode_ = 1;
    return true;
}

int Run::play() {
    engine::Clock& clock = engine::time();
    while (clock.timePrecise() < opts_.seconds) {
        const int64_t frame = clock.frameCount() + 1;
        const double runtimeAfter = clock.realtimePrecise() + opts_.frameTime;
        if (outOfRuntime(runtimeAfter)) break;
        giveInputs(frame, runtimeAfter);
        if (!playFrame()) break;
        noteReadNames();
        afterSceneLoad();
        if (!checkFrame(frame)) break;
        sample();
        if (stalled(frame)) break;
    }
    return finish();
}

Figures Run::summaryFigures() const {
    const engine::Clock& clock = engine::time();
    Figures figures = {{"game_seconds", clock.timePrecise()}, {"runtime_seconds", clock.realtimePrecise()},
                       {"frames", static_cast<double>(sum_.frames)}, {"wave", static_cast<double>(sum_.wave)},
                       {"most_kills_in_one_life", static_cast<double>(sum_.mostKills)},
                       {"most_zombies_at_once", static_cast<double>(sum_.mostZombies)},
                       {"kills", static_cast<double>(sum_.kills)},
                       {"highest_level", static_cast<double>(sum_.level)}, {"best_stored", static_cast<double>(sum_.best)},
                       {"deaths", static_cast<double>(sum_.deaths)}, {"first_death_seconds", sum_.firstDeath},
                       {"restarts", static_cast<double>(sum_.restarts)}};
    if (opts_.bot)
        figures.insert(figures.end(), {{"grenades_thrown", static_cast<double>(bot_.grenades())},
                                       {"refills", static_cast<double>(bot_.refills())},
                                       {"pickups_taken", static_cast<double>(bot_.swaps())},
                                       {"reloads", static_cast<double>(bot_.reloads())}});
    return figures;
}

// The summary, the perf figures, the scenario's and the replay's verdicts, and the report.
int Run::finish() {
    engine::world().removeSceneLoaded(loadedHook_);
    if (opts_.bot)
        std::printf("bot: %d grenade(s) thrown, %d refill(s) at ammo boxes and pickups, %d weapon pickup(s) taken, "
                    "%d reload(s)%s\n",
                    bot_.grenades(), bot_.refills(), bot_.swaps(), bot_.reloads(),
                    bot_.fingers() ? ", by fingers on the on-screen controls" : "");
    std::printf("%s\n", sum_.line().c_str());
    Figures figures = summaryFigures();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    for (const std::string& l : perf_->finish(wall, figures)) std::printf("%s\n", l.c_str());
    if (scene_) {
        scene_->finish();
        if (scene_->failures() > 0) {
            std::printf("scenario %s: %d check(s) failed\n", opts_.scenario.c_str(), scene_->failures());
            exitCode_ = 1;
        } else std::printf("scenario %s: every check passed\n", opts_.scenario.c_str());
    }
    rec_.finish();
    if (replay_ && exitCode_ == 0) {
        std::string report;
        if (!replay_->finish(sum_.frames, report)) {
            std::printf("%s\n", report.c_str());
            exitCode_ = 1;
        } else std::printf("replay: no difference in %lld frames\n", static_cast<long long>(sum_.frames));
    }
    if (!opts_.report.empty()) {
        std::string error, args;
        for (const std::string& a : opts_.args) args += " " + a;
        if (!writeReport(opts_.report, reportWatches(), reportRows_, perf_->micros(), figures, versionLine() + args, error))
            return refuse(error);
        if (!error.empty()) engine::log(engine::LogLevel::Warn, error);
        std::printf("report: %s/index.html\n", opts_.report.c_str());
    }
    if (auto refused = refuseUnreadNames()) return *refused;
    return exitCode_;
}

// The engine with the game installed, in the device's setting, standing in its first scene.
int run(RunOptions opts, std::optional<Scenario> scenario, std::optional<Replay> replay) {
    engine::Engine eng(engineOptions(opts.seed, opts.prefs));
    installGame(eng);
    // The device's graphics memory is one setting of the process; a run leaves it as it found it.
    struct DeviceMemory {
        int32_t before = engine::SystemInfo::graphicsMemorySize();
        ~DeviceMemory() { engine::SystemInfo::setGraphicsMemorySize(before); }
    } deviceMemory;
    if (opts.graphicsMemory > 0) engine::SystemInfo::setGraphicsMemorySize(opts.graphicsMemory);
    const int scene = sceneIndexOf(opts.scene);
    if (scene < 0) return refuse(unknownScene(opts.scene));
    engine::world().load(scene);
    Run r(std::move(opts), std::move(scenario), std::move(replay));
    if (auto refused = r.prepare()) return *refused;
    return r.play();
}

}  // namespace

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
    if (opts->version) {
        std::printf("%s\n", versionLine().c_str());
        return 0;
    }
    // Log lines: to stderr or a file, as severe as asked; the log file lives as long as the run.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> logFile(nullptr, std::fclose);
    if (!opts->logFile.empty()) {
        logFile.reset(std::fopen(opts->logFile.c_str(), "a"));
        if (!logFile) return refuse("--log: cannot write \"" + opts->logFile + "\"");
    }
    struct LogSetting {
        ~LogSetting() {
            engine::setLogFile(nullptr);
            engine::setLogLevel(engine::LogLevel::Info);
        }
    } restoreLog;
    engine::setLogFile(logFile.get());
    engine::setLogLevel(opts->quiet                 ? engine::LogLevel::Off
                        : opts->logLevel == "error" ? engine::LogLevel::Error
                        : opts->logLevel == "warn"  ? engine::LogLevel::Warn
                                                    : engine::LogLevel::Info);

    std::optional<Replay> replay;
    if (!opts->replay.empty()) {
        replay = Replay::load(opts->replay, error);
        if (!replay) return refuse(error);
        if (replay->version() != versionLine())
            return refuse("\"" + opts->replay + "\" was recorded by " + replay->version() + ", and this is " +
                          versionLine() + ": the game may differ, so its digests cannot be compared");
        // The recorded game, with this command line's outputs (trace, report, log) on top.
        std::vector<std::string> combined = gameShapingArgs(replay->args());
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--replay") {
                ++i;
                continue;
            }
            combined.push_back(args[i]);
        }
        opts = parseOptions(combined, error);
        if (!opts) return refuse("the replay's options: " + error);
        opts->bot = false;
        opts->scenario.clear();
        opts->record.clear();
    }
    std::optional<Scenario> scenario;
    if (!opts->scenario.empty()) {
        auto text = readScenarioFile(opts->scenario, error);
        if (!text) return refuse(error);
        scenario = parseScenario(*text, error);
        if (!scenario) return refuse(opts->scenario + ": " + error);
        for (const auto& d : scenario->defaults)
            if (!applyDefault(*opts, d.name, d.value, error))
                return refuse(opts->scenario + ":" + std::to_string(d.line) + ": " + error);
    }
    return run(std::move(*opts), std::move(scenario), std::move(replay));
}

}  // namespace holdout
