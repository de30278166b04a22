// The preference file under the faults a player's machine can give it: a file
// damaged in a way only the full check sees, one damaged while the game runs,
// a folder that will not let it be moved, another program holding it, and
// paths that name no file at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/engine.h"

namespace {

namespace fs = std::filesystem;

/// A folder of its own per test, removed afterwards.
struct PrefsFile : ::testing::Test {
    fs::path dir;
    std::string path;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("holdout-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    /// What another program reading the file finds under `key`.
    std::optional<int32_t> stored(const std::string& key) const {
        sqlite3* db = nullptr;
        std::optional<int32_t> out;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int(st, 0);
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }
    static void exec(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    std::string bytes() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(PrefsFile, AFileWhoseIndexNoLongerMatchesItsRowsIsMovedAsideAtOpenAndWritesThenPersist) {
    {
        // Sound pages, so the quick check passes; but the key index of the
        // settings is another table's, so lookups and deletions go astray.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        exec(db, "CREATE TABLE other (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        exec(db, "INSERT INTO prefs VALUES ('ZombiesKilled', 12), ('Quality', 3)");
        exec(db, "INSERT INTO other VALUES ('a', 1), ('b', 2)");
        auto rootOf = [&](const char* index) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, index, -1, SQLITE_STATIC);
            const int root = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
            sqlite3_finalize(st);
            return std::to_string(root);
        };
        const std::string ours = rootOf("sqlite_autoindex_prefs_1"), theirs = rootOf("sqlite_autoindex_other_1");
        exec(db, "PRAGMA writable_schema = ON");
        exec(db, ("UPDATE sqlite_master SET rootpage = " + theirs + " WHERE name = 'sqlite_autoindex_prefs_1'").c_str());
        exec(db, ("UPDATE sqlite_master SET rootpage = " + ours + " WHERE name = 'sqlite_autoindex_other_1'").c_str());
        sqlite3_close(db);
    }
    {
        engine::LogCapture log;
        auto p = engine::FilePrefs::open(path);
        ASSERT_TRUE(p);
        EXPECT_TRUE(log.contains("could not be read")) ;
        EXPECT_TRUE(fs::exists(path + ".damaged"));
        p->setInt("Quality", 1);
        p->deleteKey("ZombiesKilled");  // the player clears the best score
    }
    engine::LogCapture log;
    auto p = engine::FilePrefs::open(path);
    EXPECT_FALSE(log.contains("could not be read"));  // the file in use now is sound
    EXPECT_EQ(p->getInt("Quality"), 1);
    EXPECT_FALSE(p->hasKey("ZombiesKilled"));
}

// Sound files of other shapes: once, a prefs table without a unique key made
// every write fail as if the file were busy, for good (found by the fuzzer;
// fuzz/corpus/prefs_file/wrong_table.db).
TEST_F(PrefsFile, ASoundFileWithAnotherPrefsTableIsMovedAsideAndWritesThenPersist) {
    const char* shapes[] = {
        "CREATE TABLE prefs (key TEXT, value TEXT); INSERT INTO prefs VALUES ('Quality', 'x')",
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, amount INTEGER)",
        "CREATE TABLE prefs (name TEXT)",
        "CREATE VIEW prefs AS SELECT 'Quality' AS key, 3 AS value",
    };
    for (const char* shape : shapes) {
        fs::remove(path);
        fs::remove(path + ".damaged");
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            exec(db, shape);
            sqlite3_close(db);
        }
        {
            engine::LogCapture log;
            auto p = engine::FilePrefs::open(path);
            ASSERT_TRUE(p);
            EXPECT_TRUE(log.contains("could not be read")) << shape;
            p->setInt("Quality", 2);
            EXPECT_FALSE(p->hasPending()) << shape << ": the write did not reach the file";
        }
        EXPECT_TRUE(fs::exists(path + ".damaged")) << shape;
        EXPECT_EQ(stored("Quality"), 2) << shape;
    }
}

// Every file the preferences fuzzer keeps, in the ordinary build: the store
// opens and a value written then reads back from the file. Among them a
// schema damaged so that reading it runs out of memory on every run, and a
// header asking for a newer format than this build writes; each once kept
// every later write from reaching the file.
TEST_F(PrefsFile, EveryKeptFuzzInputOpensAndThenKeepsAWrite) {
    const fs::path corpus = fs::path(HOLDOUT_SOURCE_DIR) / "fuzz/corpus/prefs_file";
    ASSERT_TRUE(fs::exists(corpus / "schema_out_of_memory.db"));
    for (const auto& input : fs::directory_iterator(corpus)) {
        for (const char* leftover : {"", ".damaged", "-journal"}) fs::remove(path + leftover);
        fs::copy_file(input.path(), path);
        const std::string name = input.path().filename().string();
        {
            engine::LogCapture quiet;
            auto p = engine::FilePrefs::open(path);
            ASSERT_TRUE(p) << name;
            p->setInt("Quality", 2);
            EXPECT_FALSE(p->hasPending()) << name << ": the write did not reach the file";
        }
        EXPECT_EQ(stored("Quality"), 2) << name;
    }
}

// A store whose header asks for a newer file format than this build writes:
// it reads, but would refuse every write of every run. It goes aside, and the
// fresh store starts from its values.
TEST_F(PrefsFile, AStoreThisBuildCanReadButNotWriteIsReplacedByOneWithItsValues) {
    engine::FilePrefs::open(path)->setInt("Level", 7);
    {
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(18);  // the file format's write version
        f.put(3);
    }
    engine::LogCapture logs;
    {
        auto p = engine::FilePrefs::open(path);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->getInt("Level", 0), 7);
        p->setInt("Quality", 2);
        EXPECT_FALSE(p->hasPending()) << "the write did not reach the file";
    }
    EXPECT_EQ(stored("Quality"), 2);
    EXPECT_EQ(stored("Level"), 7) << "the old store's value was lost";
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    EXPECT_TRUE(logs.contains("can be read but not written by this build"));
}

TEST_F(PrefsFile, AFileDamagedWhileTheGameRunsIsReplacedByOneWithEveryValueOfThisRun) {
    auto p = engine::FilePrefs::open(path);
    p->setInt("ZombiesKilled", 12);
    p->setInt("Quality", 3);
    {
        // Another program scribbles over the table and marks the file changed.
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(4096);
        f << std::string(4096, '\x5a');
        f.seekp(24);
        f.put('\x7f').put('\x7f').put('\x7f').put('\x7f');
    }
    engine::LogCapture log;
    p->setInt("Help", 1);
    EXPECT_TRUE(log.contains("could not be read"));
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    EXPECT_EQ(stored("ZombiesKilled"), 12);
    EXPECT_EQ(stored("Quality"), 3);
    EXPECT_EQ(stored("Help"), 1);
    p->setInt("Quality", 2);  // and the fresh file goes on taking writes
    EXPECT_EQ(stored("Quality"), 2);
}

TEST_F(PrefsFile, ADamagedFileThatCannotBeMovedOrRemovedIsLeftAndTheLogSaysSo) {
    const std::string junk(4096, 'x');
    std::ofstream(path, std::ios::binary) << junk;
    // A read-only folder; root writes through permissions, so the folder is made immutable for it.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    int fd = -1;
    bool immutable = false;
    if (::access(dir.c_str(), W_OK) == 0 && (fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY)) >= 0) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    auto restore = [&] {
        if (immutable) {
            int flags = 0;
            ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) ::close(fd);
        fs::permissions(dir, fs::perms::owner_all);
    };
    if (::access(dir.c_str(), W_OK) == 0 && !immutable) {
        restore();
        GTEST_SKIP() << "no way here to make a folder unwritable";
    }

    engine::LogCapture log;
    auto p = engine::FilePrefs::open(path);
    restore();
    ASSERT_TRUE(p);
    EXPECT_TRUE(log.contains("left as it is"));
    EXPECT_FALSE(log.contains("removed it"));
    EXPECT_FALSE(log.contains("moved it"));
    EXPECT_EQ(bytes(), junk);
    p->setInt("Quality", 2);  // the run goes on with its settings in memory
    EXPECT_EQ(p->getInt("Quality"), 2);
}

TEST_F(PrefsFile, AWriteThatFindsTheFileBusyDoesNotWaitAndReachesTheFileOnceItIsFree) {
    engine::Engine::Options o;
    o.prefs = engine::FilePrefs::open(path);
    auto eng = std::make_unique<engine::Engine>(std::move(o));
    engine::prefs().setInt("Quality", 3);

    sqlite3* other = nullptr;  // another program, in the middle of a write
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    exec(other, "BEGIN EXCLUSIVE");
    engine::LogCapture log;
    const auto before = std::chrono::steady_clock::now();
    engine::prefs().setInt("Quality", 1);
    eng->run(60, 0.02f);
    // Far from a stall: a write that waited for the file would take seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    EXPECT_EQ(engine::prefs().getInt("Quality"), 1);
    EXPECT_TRUE(log.contains("could not store"));
    exec(other, "ROLLBACK");
    EXPECT_EQ(stored("Quality"), 3);

    eng->run(60, 0.02f);  // free again: the next retry writes it
    EXPECT_EQ(stored("Quality"), 1);
    EXPECT_TRUE(log.contains("free again"));

    // Busy right up to the end of the run: the value is written as the store closes.
    exec(other, "BEGIN EXCLUSIVE");
    engine::prefs().setInt("Quality", 2);
    exec(other, "ROLLBACK");
    sqlite3_close(other);
    eng.reset();
    EXPECT_EQ(stored("Quality"), 2);
}

// Another program holds the file for longer than the start waits: the run
// goes on from the defaults, and what it writes reaches the file once the
// file opens, over what the file held and without losing the rest of it.
TEST_F(PrefsFile, AFileBusyAtTheStartTakesThisRunsWritesOnceItOpens) {
    for (const bool freedDuringTheRun : {true, false}) {
        fs::remove(path);
        { engine::FilePrefs::open(path)->setInt("ZombiesKilled", 12); }
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        exec(other, "BEGIN EXCLUSIVE");
        engine::LogCapture log;
        engine::Engine::Options o;
        o.prefs = engine::FilePrefs::open(path);
        auto eng = std::make_unique<engine::Engine>(std::move(o));
        EXPECT_TRUE(log.contains("in use"));
        EXPECT_EQ(engine::prefs().getInt("ZombiesKilled"), 0);
        engine::prefs().setInt("Quality", 1);
        eng->run(60, 0.02f);
        EXPECT_EQ(stored("Quality"), std::nullopt);
        exec(other, "ROLLBACK");
        sqlite3_close(other);
        if (freedDuringTheRun) {
            eng->run(60, 0.02f);
            EXPECT_EQ(stored("Quality"), 1);
            EXPECT_EQ(engine::prefs().getInt("ZombiesKilled"), 12) << "the file's own values come in as it opens";
        }
        eng.reset();  // or as the store closes
        EXPECT_EQ(stored("Quality"), 1) << freedDuringTheRun;
        EXPECT_EQ(stored("ZombiesKilled"), 12) << freedDuringTheRun;
    }
}

TEST(Prefs, PathsThatNameNoFileAreRefused) {
    for (const char* path : {"", ":memory:"}) {
        engine::LogCapture log;
        EXPECT_EQ(engine::FilePrefs::open(path), nullptr) << path;
        EXPECT_TRUE(log.contains("names no file")) << path;
    }
}

}  // namespace
