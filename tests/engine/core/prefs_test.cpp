// The preference file under the faults a player's machine can give it: a file
// damaged in a way only the full check sees, one damaged while the game runs,
// a folder that will not let it be moved, another program holding it, and
// paths that name no file at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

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

TEST_F(PrefsFile, AFileWhoseIndexNoLongerMatchesItsRowsGoesAsideKeepingEveryRowAndEachBackupKeepsItsName) {
    {
        auto p = engine::FilePrefs::open(path);
        p->setInt("ZombiesKilled", 12);
        p->setInt("Quality", 3);
    }
    // Sound pages, so the quick check passes; but the key index of the
    // settings is another table's, so lookups and deletions go astray. The
    // rows themselves still read.
    const auto swapIndexes = [&] {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        exec(db, "CREATE TABLE IF NOT EXISTS other (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        exec(db, "INSERT OR IGNORE INTO other VALUES ('a', 1), ('b', 2)");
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
    };
    swapIndexes();
    {
        engine::LogCapture log;
        auto p = engine::FilePrefs::open(path);
        ASSERT_TRUE(p);
        EXPECT_TRUE(log.contains("fails the full integrity check"));
        EXPECT_TRUE(log.contains("every row read: 2 settings kept")) << log.lines().back();
        EXPECT_TRUE(fs::exists(path + ".damaged"));
        EXPECT_EQ(p->getInt("ZombiesKilled"), 12) << "a readable row was dropped";
        EXPECT_EQ(p->getInt("Quality"), 3);
        EXPECT_EQ(stored("Quality"), 3) << "the fresh file lacks the kept rows";
        p->setInt("Quality", 1);
        p->deleteKey("ZombiesKilled");  // the player clears the best score
    }
    {
        engine::LogCapture log;
        auto p = engine::FilePrefs::open(path);
        EXPECT_FALSE(log.contains("damaged"));  // the file in use now is sound
        EXPECT_EQ(p->getInt("Quality"), 1);
        EXPECT_FALSE(p->hasKey("ZombiesKilled"));
    }
    // Damaged a second time: the first backup stays as it was.
    const auto firstBackup = fs::file_size(path + ".damaged");
    swapIndexes();
    engine::LogCapture log;
    ASSERT_TRUE(engine::FilePrefs::open(path));
    EXPECT_TRUE(log.contains(path + ".damaged.2"));
    EXPECT_TRUE(fs::exists(path + ".damaged.2"));
    EXPECT_EQ(fs::file_size(path + ".damaged"), firstBackup);
}

// Rows that cannot be read: the log says how many were kept and that the
// rest are lost, and the fresh store keeps those it read from either end of
// the table.
TEST_F(PrefsFile, ADamagedTablePageLosesOnlyItsOwnRowsAndTheLogSaysSo) {
    {
        auto p = engine::FilePrefs::open(path);
        // Enough rows for the table to span several pages, a long key each.
        for (int i = 0; i < 300; ++i) p->setInt("Key" + std::to_string(i) + std::string(40, 'k'), i);
        p->setInt("Odd", 1);
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        exec(db, "UPDATE prefs SET value = 'text' WHERE key = 'Odd'");  // no whole number: left out
        sqlite3_close(db);
    }
    // The table's leaf page (type byte 13; the key index's leaves are 10)
    // holding a row from the middle, scribbled over.
    const std::string file = bytes(), middle = "Key150" + std::string(40, 'k');
    size_t leaf = std::string::npos;
    for (size_t at = file.find(middle); at != std::string::npos && leaf == std::string::npos; at = file.find(middle, at + 1))
        if (file[at / 4096 * 4096] == 13) leaf = at / 4096 * 4096;
    ASSERT_NE(leaf, std::string::npos);
    {
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(static_cast<std::streamoff>(leaf));
        f << std::string(4096, '\x5a');
    }
    engine::LogCapture log;
    auto p = engine::FilePrefs::open(path);
    ASSERT_TRUE(p);
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    EXPECT_TRUE(log.contains("reading stopped at a damaged page")) << log.lines().back();
    EXPECT_TRUE(log.contains("are lost"));
    EXPECT_TRUE(log.contains("1 row was left out"));
    EXPECT_TRUE(p->hasKey("Key0" + std::string(40, 'k'))) << "the rows before the damage";
    EXPECT_TRUE(p->hasKey("Key299" + std::string(40, 'k'))) << "the rows after it, read from the other end";
    EXPECT_FALSE(p->hasKey("Odd"));
    int kept = 0;
    for (int i = 0; i < 300; ++i) kept += p->hasKey("Key" + std::to_string(i) + std::string(40, 'k'));
    EXPECT_GT(kept, 200);  // all but one page's rows (some 75 to a page)
    EXPECT_LT(kept, 300);
    EXPECT_TRUE(log.contains(std::to_string(kept) + " settings read and kept")) << log.lines().back();
}

// Files that are not the game's store: another program's database (with a
// table of its own, a prefs table of another shape, or even one of ours),
// a text file, a folder. None is written, moved or removed; the store plays
// on memory settings. With the game's mark, a prefs table of another shape
// is a damaged store of ours and goes aside (once such a table made every
// write fail as if the file were busy, for good; found by the fuzzer:
// fuzz/corpus/prefs_file/wrong_table.db).
TEST_F(PrefsFile, OnlyTheGamesOwnFileIsEverWrittenMovedOrRemoved) {
    const char* others[] = {
        "CREATE TABLE contacts (name TEXT, phone TEXT); INSERT INTO contacts VALUES ('Ann', '555')",
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL); CREATE TABLE notes (body TEXT)",
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL); PRAGMA application_id = 7",
        "CREATE TABLE prefs (key TEXT, value TEXT); INSERT INTO prefs VALUES ('Quality', 'x')",
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, amount INTEGER)",
        "CREATE TABLE prefs (name TEXT)",
        "CREATE VIEW prefs AS SELECT 'Quality' AS key, 3 AS value",
    };
    const auto siblings = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir)) n += e.path() != path;
        return n;
    };
    for (const bool marked : {false, true}) {
        for (const char* shape : others) {
            const bool otherShape = std::string_view(shape).find("NOT NULL") == std::string_view::npos &&
                                    std::string_view(shape).find("contacts") == std::string_view::npos;
            if (marked && !otherShape) continue;
            fs::remove_all(dir);
            fs::create_directories(dir);
            {
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                exec(db, shape);
                if (marked) exec(db, "PRAGMA application_id = 1213156420");
                sqlite3_close(db);
            }
            const std::string before = bytes();
            engine::LogCapture log;
            auto p = engine::FilePrefs::open(path);
            if (!marked) {
                EXPECT_FALSE(engine::prefsPathProblem(path).empty()) << shape;
                EXPECT_EQ(p, nullptr) << shape;
                EXPECT_TRUE(log.contains("another program's")) << shape;
                EXPECT_EQ(bytes(), before) << shape << ": another program's file was changed";
                EXPECT_EQ(siblings(), 0) << shape;
                continue;
            }
            ASSERT_TRUE(p) << shape;
            EXPECT_TRUE(log.contains("could not be read")) << shape;
            p->setInt("Quality", 2);
            EXPECT_FALSE(p->hasPending()) << shape << ": the write did not reach the file";
            p.reset();
            EXPECT_TRUE(fs::exists(path + ".damaged")) << shape;
            EXPECT_EQ(stored("Quality"), 2) << shape;
        }
    }
    for (const bool folder : {false, true}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (folder) fs::create_directories(path);
        else std::ofstream(path) << "# my notes\nnot a database at all, but longer than a database header would be......"
                                    "............................................\n";
        const std::string before = folder ? "" : bytes();
        engine::LogCapture log;
        EXPECT_EQ(engine::FilePrefs::open(path), nullptr) << folder;
        EXPECT_TRUE(log.contains(folder ? "is a folder" : "not an SQLite database")) << folder;
        EXPECT_TRUE(log.contains("left alone"));
        EXPECT_EQ(folder ? "" : bytes(), before);
        EXPECT_EQ(siblings(), 0);
    }
}

// Another program's database with a write of its own cut short (its journal
// beside it): a look that must not write cannot read such a file, so the
// store's open rolls the journal back, as that program would itself, and
// looks again. It is still not the game's, and gains nothing of the store's.
TEST_F(PrefsFile, AnotherProgramsDatabaseWithAWriteCutShortIsStillLeftAlone) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        exec(db, "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('Ann')");
        sqlite3_close(db);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A small cache spills the transaction's pages into the file before it commits.
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA cache_size = 1; BEGIN; INSERT INTO contacts SELECT hex(randomblob(2000)) FROM "
                     "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) SELECT i FROM n)",
                     nullptr, nullptr, nullptr);
        ::_exit(0);  // gone mid-write
    }
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(fs::exists(path + "-journal"));
    ASSERT_GT(fs::file_size(path + "-journal"), 0u);

    engine::LogCapture log;
    EXPECT_EQ(engine::FilePrefs::open(path), nullptr);
    EXPECT_TRUE(log.contains("is not this game's file")) << (log.lines().empty() ? "" : log.lines().back());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(name) FROM sqlite_master", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "contacts")
        << "a table of the store's was added";
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM contacts", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1) << "the cut-short write was not rolled back";
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// A store an earlier build made carries no mark: it is known by its table,
// and takes the mark at its first open.
TEST_F(PrefsFile, AStoreWithoutTheMarkThatHoldsOnlyTheGamesTableIsTakenForOurs) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        exec(db, "INSERT INTO prefs VALUES ('ZombiesKilled', 12)");
        sqlite3_close(db);
    }
    EXPECT_EQ(engine::prefsPathProblem(path), "");
    {
        engine::LogCapture log;
        auto p = engine::FilePrefs::open(path);
        ASSERT_TRUE(p);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(p->getInt("ZombiesKilled"), 12);
    }
    const std::string header = bytes().substr(68, 4);
    EXPECT_EQ(header, "HOLD");
}

// Every file the preferences fuzzer keeps, in the ordinary build: a file
// that is not the game's is left byte for byte with nothing beside it (once
// a look at another program's database in write-ahead-log mode made the
// log's files beside it: write_ahead_log.db); any other opens, and a value
// written then reads back from the file. Among
// them (marked as the game's) a schema damaged so that reading it runs out
// of memory on every run, and a header asking for a newer format than this
// build writes; each once kept every later write from reaching the file.
TEST_F(PrefsFile, EveryKeptFuzzInputIsRefusedUntouchedOrOpensAndThenKeepsAWrite) {
    const fs::path corpus = fs::path(HOLDOUT_SOURCE_DIR) / "fuzz/corpus/prefs_file";
    const std::set<std::string> ours = {"schema_out_of_memory_marked.db", "newer_write_format.db",
                                        "wrong_table_marked.db", "many_rows", "valid_small", "empty"};
    int opened = 0;
    for (const auto& input : fs::directory_iterator(corpus)) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(input.path(), path);
        const std::string name = input.path().filename().string(), before = bytes();
        {
            engine::LogCapture quiet;
            auto p = engine::FilePrefs::open(path);
            EXPECT_EQ(p != nullptr, ours.count(name) == 1) << name;
            if (!p) {
                EXPECT_EQ(bytes(), before) << name;
                EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << name;
                continue;
            }
            ++opened;
            p->setInt("Quality", 2);
            EXPECT_FALSE(p->hasPending()) << name << ": the write did not reach the file";
        }
        EXPECT_EQ(stored("Quality"), 2) << name;
    }
    EXPECT_EQ(opened, static_cast<int>(ours.size()));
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
    EXPECT_TRUE(log.contains("found damaged by a write"));
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    EXPECT_EQ(stored("ZombiesKilled"), 12);
    EXPECT_EQ(stored("Quality"), 3);
    EXPECT_EQ(stored("Help"), 1);
    p->setInt("Quality", 2);  // and the fresh file goes on taking writes
    EXPECT_EQ(stored("Quality"), 2);
}

TEST_F(PrefsFile, ADamagedFileThatCannotBeMovedOrRemovedIsLeftAndTheLogSaysSo) {
    engine::FilePrefs::open(path)->setInt("Quality", 3);
    {
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(4096);  // the table's page, past the header that marks the file as the game's
        f << std::string(4096, 'x');
    }
    const std::string junk = bytes();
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

// Names SQLite reads as a store that vanishes when it closes, or as a URI
// (which may name one, or carry options): nothing would persist.
TEST(Prefs, PathsThatSqliteReadsAsNoPlainFileAreRefused) {
    for (const char* path : {"", ":memory:", "file::memory:", "file:prefs.db?mode=memory", "file:/tmp/prefs.db"}) {
        engine::LogCapture log;
        EXPECT_FALSE(engine::prefsPathProblem(path).empty()) << path;
        EXPECT_EQ(engine::FilePrefs::open(path), nullptr) << path;
        EXPECT_TRUE(log.contains("settings last only for this run")) << path;
    }
    EXPECT_FALSE(fs::exists("prefs.db"));
}

}  // namespace
