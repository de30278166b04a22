// The preference file when the game is killed mid-write (the phone ends it,
// the battery dies): a child process writes in a loop and is killed with
// SIGKILL at a random moment. Every value whose write had returned, with the
// file free, is in the file afterwards, and the file opens without being
// taken for damaged. scripts/prefs_kill.sh runs thousands of trials.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace {

namespace fs = std::filesystem;
constexpr int kKeys = 8;

std::string keyOf(int64_t i) { return "Key" + std::to_string(i % kKeys); }

// The child: writes 1, 2, 3... round the keys, and after each write that
// returned with nothing left pending tells the parent its number.
[[noreturn]] void writeUntilKilled(const std::string& path, int ackFd) {
    engine::LogCapture quiet;
    auto prefs = engine::FilePrefs::open(path);
    int64_t start = 0;
    for (int k = 0; k < kKeys; ++k) start = std::max<int64_t>(start, prefs->getInt("Key" + std::to_string(k), 0));
    for (int64_t i = start + 1; i < start + 100000; ++i) {
        prefs->setInt(keyOf(i), static_cast<int32_t>(i));
        if (prefs->hasPending()) continue;  // not in the file yet: promises nothing
        if (::write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(3);
    }
    ::_exit(0);
}

TEST(PrefsKill, EveryWriteThatReturnedSurvivesASigkillAndTheFileOpensCleanly) {
    int trials = 30;
    if (const char* n = std::getenv("HOLDOUT_PREFS_KILL_TRIALS")) trials = std::max(1, std::atoi(n));
    const fs::path dir = fs::temp_directory_path() / ("holdout-prefs-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> delayUs(0, 150000);
    std::map<std::string, int64_t> acked;  // the last returned write per key, over every trial
    int64_t writes = 0, losses = 0;
    for (int t = 0; t < trials; ++t) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeUntilKilled(path, fds[1]);
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        int64_t i = 0;
        while (::read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) {
            acked[keyOf(i)] = i;
            ++writes;
        }
        ::close(fds[0]);

        engine::LogCapture log;
        auto prefs = engine::FilePrefs::open(path);
        ASSERT_TRUE(prefs);
        ASSERT_TRUE(log.lines().empty()) << "trial " << t << ": " << log.lines().front();
        ASSERT_FALSE(fs::exists(path + ".damaged")) << "trial " << t;
        for (const auto& [key, value] : acked) {
            // A later write may have reached the file before its number reached us.
            const int64_t got = prefs->getInt(key, -1);
            if (got < value || got % kKeys != value % kKeys) {
                ++losses;
                ADD_FAILURE() << "trial " << t << ": " << key << " reads " << got << ", written " << value;
            }
        }
    }
    std::printf("prefs kill: %d trials, %lld returned writes, %lld lost\n", trials, static_cast<long long>(writes),
                static_cast<long long>(losses));
    fs::remove_all(dir);
}

}  // namespace
