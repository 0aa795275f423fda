/*
 * Checks that the store keeps typed values in an SQLite file through reopening, sudden process
 * death, damage and locking. A typical test lets one KeyValueStore go out of scope and opens a
 * second on the same path, so what it reads came from the file and not from memory. A LogCapture
 * is made before the open it watches. The kill tests fork a child that does the writing, and the
 * parent then inspects what the child left behind.
 */
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/Log.h"
#include "platform/store/StoreBatch.h"
#include "support/FileText.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace plat {
namespace {

using pipette::test::readFile;
using pipette::test::sqliteTool;
using pipette::test::TempFolder;
using pipette::test::writeFile;

class KeyValueStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Built from folder, so it must stay declared after it. gtest makes a new fixture for each
    // test, so no test sees another's store file.
    std::string file = folder.file("store.sqlite");
};

TEST_F(KeyValueStoreTest, EachKindReadsBackAfterReopenAndOtherKindsReadDefaults) {
    // Pasted into an SQL statement, this key would close the string literal and drop the table.
    // Reading it back, with the other entries still present, shows that keys are handled as plain
    // data.
    const std::string hostileKey = "a'); DROP TABLE entries; --";
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(file));
        store.setInt("Coins", -1234567);
        store.setFloat("Volume", 0.35f);
        store.setString("UnlockedSkin", "3|12|7");
        store.setString(hostileKey, "it's \"quoted\"");
        store.setString("Empty", "");
    }
    KeyValueStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.getInt("Coins"), -1234567);
    // Exact comparison is intended: a float widened to a double and narrowed again gives the same
    // float.
    EXPECT_EQ(store.getFloat("Volume"), 0.35f);
    EXPECT_EQ(store.getString("UnlockedSkin"), "3|12|7");
    EXPECT_EQ(store.getString(hostileKey), "it's \"quoted\"");
    // A stored empty string counts as a value, so has() is true and the fallback is not used.
    EXPECT_TRUE(store.has("Empty"));
    EXPECT_EQ(store.getString("Empty", "fallback"), "");

    // A getter of the wrong kind must return the caller's default and not convert. "Coins" skips
    // the int check but must give 2.5 as a float and "dflt" as a string; "Missing" goes through
    // all three checks.
    for (const char* key : {"Coins", "Volume", "UnlockedSkin", "Missing"}) {
        SCOPED_TRACE(key);
        bool isInt = std::string(key) == "Coins", isFloat = std::string(key) == "Volume",
             isString = std::string(key) == "UnlockedSkin";
        if (!isInt) {
            EXPECT_EQ(store.getInt(key, 77), 77);
        }
        if (!isFloat) {
            EXPECT_EQ(store.getFloat(key, 2.5f), 2.5f);
        }
        if (!isString) {
            EXPECT_EQ(store.getString(key, "dflt"), "dflt");
        }
    }
    // The dump holds the float widened to double, which is not the double 0.35, hence the cast in
    // the expected value.
    EXPECT_EQ(store.dump(), (nlohmann::json{{"Coins", -1234567},
                                            {"Volume", static_cast<double>(0.35f)},
                                            {"UnlockedSkin", "3|12|7"},
                                            {hostileKey, "it's \"quoted\""},
                                            {"Empty", ""}}));
}

TEST_F(KeyValueStoreTest, OverwritesRemovesAndClearsAreSaved) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(file));
        store.setInt("A", 1);
        // Setting a key with another kind replaces the entry, so A must later read as a string and
        // give the default when asked for as an int.
        store.setString("A", "now a string");
        store.setInt("B", 2);
        store.setInt("C", 3);
        store.remove("B");
    }
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(file));
        EXPECT_EQ(store.getString("A"), "now a string");
        EXPECT_EQ(store.getInt("A", -1), -1);
        EXPECT_FALSE(store.has("B"));
        EXPECT_EQ(store.getInt("C"), 3);
        // The clear is the last change before this store is destroyed; the next open shows that it
        // reached the file.
        store.clear();
    }
    KeyValueStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(KeyValueStoreTest, TheFileIsAPlainTableThatTheSqliteToolReadsAndWrites) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(file));
        store.setInt("LevelNum", 12);
        store.setFloat("Half", 0.5f);
        store.setString("Name", "pip");
    }
    // typeof() shows SQLite's own storage class, so this pins the file format: a float is stored
    // as a real and an int as an integer, not as text. Changing a kind name or a column breaks the
    // expected lines.
    EXPECT_EQ(sqliteTool(file, "SELECT key, kind, value, typeof(value) FROM entries ORDER BY key"),
              "Half|float|0.5|real\nLevelNum|int|12|integer\nName|string|pip|text\n");

    // Another writer: a bool left as 5, a number past 32 bits, a row of a kind we do not know.
    sqliteTool(file, "INSERT OR REPLACE INTO entries VALUES('Sound', 'int', 5), ('Huge', 'int', 9999999999),"
                     " ('Odd', 'blob', x'00')");
    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.getInt("Sound"), 5);
    // 9999999999 does not fit an int, so it is clamped to INT_MAX instead of wrapping round.
    EXPECT_EQ(store.getInt("Huge"), INT_MAX);
    // A row of unknown kind is skipped and logged, while the rows around it still load.
    EXPECT_FALSE(store.has("Odd"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "\"Odd\" has the unknown kind \"blob\""));
    EXPECT_EQ(store.getInt("LevelNum"), 12);
}

// The child process opens the store, sets values and dies by SIGKILL: no destructor, no exit
// handler, no buffered write gets a chance to run. What a set returned from must be in the file.
class KillTest : public KeyValueStoreTest {
protected:
    // Runs `child` in a forked process and returns its wait status.
    template <class Fn>
    int inChild(Fn child, int* readEnd = nullptr) {
        int fds[2];
        if (pipe(fds) != 0) return -1;
        pid_t pid = fork();
        if (pid == 0) {
            // The child keeps just the write end, which it hands to the callback for sending
            // acknowledgements.
            close(fds[0]);
            child(fds[1]);
            // Leaving by _exit keeps the forked copy from returning into gtest and running the
            // remaining tests a second time.
            _exit(3); // the child is meant to be killed before it gets here
        }
        // The parent must drop its copy of the write end, or a read on the pipe would never see
        // end of file after the child dies.
        close(fds[1]);
        // With readEnd the call returns at once, and the result is the child's pid, not a wait
        // status. The caller then has to close the read end and reap the child itself.
        if (readEnd) {
            *readEnd = fds[0];
            return pid;
        }
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
};

TEST_F(KillTest, ASetSurvivesAKillRightAfterItReturns) {
    int status = inChild([this](int) {
        KeyValueStore store;
        // Exit codes 4 and 5 mark a failed step in the child. They make WIFSIGNALED false, so the
        // parent's assertion fails and prints the status.
        if (!store.open(file)) _exit(4);
        store.setInt("Coins", 4242);
        kill(getpid(), SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.getInt("Coins"), 4242);
    // Recovery after the kill must be silent: even a harmless log line fails here.
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(KillTest, AKillInTheMiddleOfManySetsKeepsEveryOneThatReturned) {
    int readEnd = -1;
    pid_t pid = inChild(
        [this](int ack) {
            KeyValueStore store;
            if (!store.open(file)) _exit(4);
            // Far more sets than the parent waits for, so the child is still writing when the kill
            // arrives. If it finished first it would exit normally and the WIFSIGNALED check would
            // fail.
            for (int i = 0; i < 100000; ++i) {
                store.setInt("k" + std::to_string(i), i);
                // Sent after setInt returns, so a number in the pipe means that its set must
                // already be in the file.
                if (write(ack, &i, sizeof i) != sizeof i) _exit(5);
            }
        },
        &readEnd);
    ASSERT_GT(pid, 0);
    // Waits for numbers 0 to 40, which is 41 finished sets, so the kill lands well into the work.
    int last = -1, i = 0;
    while (last < 40 && read(readEnd, &i, sizeof i) == sizeof i) last = i;
    // Kill before draining the pipe; otherwise the next loop would follow the child through all
    // its sets. After the kill, that loop ends at end of file.
    kill(pid, SIGKILL);
    while (read(readEnd, &i, sizeof i) == sizeof i) last = i; // acknowledged before the kill landed
    close(readEnd);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
    ASSERT_GE(last, 40);

    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_FALSE(log.contains("damaged"));
    // Keys are checked up to the last acknowledged one; the default -1 can't be mistaken for a
    // value, as the values start at 0.
    for (int k = 0; k <= last; ++k) ASSERT_EQ(store.getInt("k" + std::to_string(k), -1), k) << "key k" << k;
    // At most the one set that was under way may also have landed.
    EXPECT_LE(store.entries().size(), static_cast<size_t>(last) + 2);
}

TEST_F(KillTest, AKillInsideABatchLosesItsChangesTogetherAndKeepsWhatCameBefore) {
    int status = inChild([this](int) {
        KeyValueStore store;
        if (!store.open(file)) _exit(4);
        store.setInt("Coins", 1);
        // SIGKILL runs no destructor, so this batch never ends and its two changes are never
        // committed. Coins falls back to 1, which was saved before the batch began.
        StoreBatch batch(store);
        store.setInt("Coins", 2);
        store.setInt("Keys", 3);
        if (store.getInt("Coins") != 2) _exit(5); // memory has the batch's values at once
        kill(getpid(), SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    KeyValueStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.getInt("Coins"), 1);
    EXPECT_FALSE(store.has("Keys"));
}

// What another reader of the file finds shows when the changes were committed.
TEST_F(KeyValueStoreTest, BatchedChangesReachTheFileWhenTheOutermostBatchEnds) {
    // Opens a second store on the same file, so it sees committed data and not the first store's
    // memory. A failed open also gives false; the true result for "Before" inside the batch shows
    // that the reader does work there.
    auto onDisk = [this](const std::string& key) {
        KeyValueStore reader;
        return reader.open(file) && reader.has(key);
    };
    KeyValueStore store;
    ASSERT_TRUE(store.open(file));
    store.setString("Before", "x");
    {
        StoreBatch outer(store);
        store.setInt("Coins", 5);
        {
            StoreBatch inner(store);
            store.setString("Name", "Ann");
            store.remove("Before");
        }
        // The inner batch has already ended here, yet nothing is in the file: its end must not
        // commit while the outer one is open. The removal of "Before" is held back in the same
        // way.
        EXPECT_FALSE(onDisk("Coins"));
        EXPECT_FALSE(onDisk("Name"));
        EXPECT_TRUE(onDisk("Before"));
    }
    EXPECT_TRUE(onDisk("Coins"));
    EXPECT_TRUE(onDisk("Name"));
    EXPECT_FALSE(onDisk("Before"));
    store.setInt("After", 1); // back to one transaction a change
    EXPECT_TRUE(onDisk("After"));
}

// A store file with a few entries, as bytes.
std::string goodStoreBytes(const std::string& file) {
    {
        KeyValueStore store;
        store.open(file);
        // Gives 50 entries of 60 letters, enough to spread over several pages: key0 holds only
        // a's, key25 z's, and key26 starts again at a.
        for (int i = 0; i < 50; ++i) store.setString("key" + std::to_string(i), std::string(60, 'a' + i % 26));
    }
    // Read after the inner scope has destroyed the store, so the bytes are those of a closed file.
    std::string bytes = readFile(file);
    std::remove(file.c_str());
    return bytes;
}

TEST_F(KeyValueStoreTest, ADamagedFileIsMovedAsideLoggedAndTheStoreStartsEmpty) {
    std::string good = goodStoreBytes(folder.file("good.sqlite"));
    // The cases below cut and splice at offsets up to 8192, so the sample has to be longer than
    // that.
    ASSERT_GT(good.size(), 8192u);
    struct Case {
        const char* name;
        std::string bytes; // empty: made with the sqlite3 tool from `sql`
        const char* sql;
    };
    // The cases cover content that is not SQLite, a real store cut short or overwritten in the
    // middle (bytes 4096 to 8191 become 0xff at unchanged length), and valid databases whose
    // tables do not match the store's.
    const Case cases[] = {
        {"garbage", std::string(5000, '\x5a'), nullptr},
        {"text", "{\"Coins\": 12}\n", nullptr},
        {"header only", good.substr(0, 100), nullptr},
        {"half of the first page", good.substr(0, 2048), nullptr},
        {"first page only", good.substr(0, 4096), nullptr},
        {"last page cut", good.substr(0, good.size() - 1000), nullptr},
        {"scribbled over", good.substr(0, 4096) + std::string(4096, '\xff') + good.substr(8192), nullptr},
        {"another database", "", "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('x', 1);"},
        {"other columns", "", "CREATE TABLE entries(id INTEGER PRIMARY KEY, data TEXT);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case, so the count of moved files below belongs to this case alone.
        TempFolder dir;
        std::string path = dir.file("store.sqlite");
        if (c.sql)
            sqliteTool(path, c.sql);
        else
            writeFile(path, c.bytes);
        std::string original = readFile(path);

        LogCapture log;
        KeyValueStore store;
        // Damage does not make open fail: it returns true with an empty store in place of the old
        // file.
        EXPECT_TRUE(store.open(path));
        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(store.getInt("key1", 9), 9);
        EXPECT_TRUE(log.contains(LogLevel::Error, "is damaged"));
        auto aside = dir.filesStartingWith("store.sqlite.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // The moved file must match byte for byte, so whatever can still be recovered from it is
        // kept.
        EXPECT_EQ(readFile(dir.file(aside[0])), original);
        EXPECT_TRUE(log.contains(aside[0]));

        // The fresh file works and keeps what is set from now on.
        store.setInt("Coins", 5);
        store.close();
        KeyValueStore again;
        ASSERT_TRUE(again.open(path));
        EXPECT_EQ(again.getInt("Coins"), 5);
    }
}

TEST_F(KeyValueStoreTest, AnEmptyFileIsANewStore) {
    // A file of zero bytes is a valid empty database to SQLite, so it must not be treated as
    // damage.
    writeFile(file, "");
    LogCapture log;
    KeyValueStore store;
    EXPECT_TRUE(store.open(file));
    EXPECT_TRUE(folder.filesStartingWith("store.sqlite.corrupt-").empty());
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(KeyValueStoreTest, AFileThatCannotBeOpenedIsLeftAloneAndTheStoreKeepsToMemory) {
    LogCapture log;
    KeyValueStore store;
    // The parent folder does not exist, so no file can be created. Sets and gets still work
    // afterwards, but from memory.
    EXPECT_FALSE(store.open(folder.file("missing-folder/store.sqlite")));
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot open the store"));
    store.setInt("Coins", 3);
    EXPECT_EQ(store.getInt("Coins"), 3);
}

TEST_F(KeyValueStoreTest, AStoreLockedByAnotherProcessIsNotTakenForDamaged) {
    {
        KeyValueStore store;
        store.open(file);
        store.setInt("Coins", 8);
    }
    std::string before = readFile(file);
    // Another running copy of the game: it holds a write lock over the whole file.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The lock must belong to another process, because POSIX record locks never conflict within
    // the one that holds them.
    pid_t pid = fork();
    if (pid == 0) {
        int fd = ::open(file.c_str(), O_RDWR);
        // Zeroed start and length with SEEK_SET cover the file from its first byte to its end,
        // however far it grows.
        struct flock lock{};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (fd < 0 || fcntl(fd, F_SETLK, &lock) != 0) _exit(4);
        // Sent once the lock is held, so the parent does not open the store too early.
        char ready = 1;
        if (write(fds[1], &ready, 1) != 1) _exit(5);
        pause();
        _exit(0);
    }
    char ready = 0;
    ASSERT_EQ(read(fds[0], &ready, 1), 1);

    LogCapture log;
    KeyValueStore store;
    EXPECT_FALSE(store.open(file));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(fds[0]);
    close(fds[1]);
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot open the store"));
    // Taking a lock for damage would move a live store aside, so no such log line, no moved file
    // and no changed byte may appear.
    EXPECT_FALSE(log.contains("damaged"));
    EXPECT_TRUE(folder.filesStartingWith("store.sqlite.corrupt-").empty());
    EXPECT_EQ(readFile(file), before);
}

} // namespace
} // namespace plat
