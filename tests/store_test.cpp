// The settings store under a busy file, an odd data folder and kills in the middle of saves.
#include "platform/SqliteStore.hpp"
#include "testing/Driver.hpp"

#include "GameProcess.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace plv;

namespace {

int lines(const std::string &s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

int filesStartingWith(const std::string &dir, const std::string &prefix) {
  int n = 0;
  for (auto &e : std::filesystem::directory_iterator(dir))
    n += e.path().filename().string().rfind(prefix, 0) == 0;
  return n;
}

// Another process that holds a lock on the database until told to let go (or for `holdMs`).
class LockHolder {
public:
  LockHolder(const std::string &path, const char *begin, int holdMs = -1) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0)
      std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(release[1]);
      sqlite3 *db = nullptr;
      sqlite3_open(path.c_str(), &db);
      bool ok = sqlite3_exec(db, begin, nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "INSERT OR REPLACE INTO settings VALUES('other', 1, 1)", nullptr,
                             nullptr, nullptr) == SQLITE_OK;
      char c = ok ? 'y' : 'n';
      (void)!write(ready[1], &c, 1);
      if (holdMs >= 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
      else
        (void)!read(release[0], &c, 1);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char c = 'n';
    locked_ = read(ready[0], &c, 1) == 1 && c == 'y';
    close(ready[0]);
    release_ = release[1];
  }
  ~LockHolder() { letGo(); }
  void letGo() {
    if (pid_ <= 0)
      return;
    close(release_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  bool locked() const { return locked_; }

private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool locked_ = false;
};

TEST(Store, ALockedStoreIsWaitedForAndNeverMovedAside) {
  struct Case {
    const char *lock;
    int holdMs; // -1: held until the test lets go
    bool persistent, readsLevel;
    const char *warning; // empty: none
  };
  const Case cases[] = {
      // Let go while the store still waits: nothing to say.
      {"BEGIN EXCLUSIVE", 300, true, true, ""},
      // Readable but not writable: play on with what it holds.
      {"BEGIN IMMEDIATE", -1, true, true, ""},
      // Not even readable: play on in memory, leave the file alone.
      {"BEGIN EXCLUSIVE", -1, false, false, "is locked by another process"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.lock) + " for " + std::to_string(c.holdMs) + " ms");
    Driver game;
    std::string path = game.dataDir() + "/busy.db";
    {
      SqliteStore first(path);
      first.setInt("level", 6);
    }
    LockHolder other(path, c.lock, c.holdMs);
    ASSERT_TRUE(other.locked());
    testing::internal::CaptureStderr();
    {
      SqliteStore store(path);
      EXPECT_EQ(store.persistent(), c.persistent);
      EXPECT_EQ(store.getInt("level").value_or(-1), c.readsLevel ? 6 : -1);
      if (c.holdMs < 0) {
        // The file is out of reach: the value lives on in memory and the caller is told.
        EXPECT_FALSE(store.setInt("level", 7));
        EXPECT_EQ(store.getInt("level").value_or(-1), 7);
        EXPECT_FALSE(store.persistent());
      }
    }
    std::string warning = testing::internal::GetCapturedStderr();
    if (*c.warning) {
      EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
    }
    EXPECT_LE(lines(warning), 1) << warning;
    if (c.holdMs < 0) {
      EXPECT_EQ(lines(warning), 1) << "one warning when the store cannot be written";
    }
    other.letGo();
    EXPECT_EQ(filesStartingWith(game.dataDir(), "busy.db.corrupt-"), 0);
    SqliteStore after(path);
    EXPECT_TRUE(after.persistent());
    EXPECT_EQ(after.getInt("level").value_or(-1), 6) << "the progress on file is kept";
  }
}

TEST(Store, OnlyAFileThatIsNoDatabaseIsMovedAside) {
  Driver game;
  std::string path = game.dataDir() + "/torn.db";
  {
    SqliteStore first(path);
    first.setInt("level", 12);
  }
  // A page of the file scribbled over, as a broken disk would.
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(0);
    f << std::string(100, '\x7f');
  }
  testing::internal::CaptureStderr();
  SqliteStore store(path);
  std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_NE(warning.find("moved aside"), std::string::npos) << warning;
  EXPECT_EQ(lines(warning), 1);
  EXPECT_TRUE(store.persistent());
  EXPECT_TRUE(store.setInt("level", 1));
  EXPECT_EQ(filesStartingWith(game.dataDir(), "torn.db.corrupt-"), 1);
}

TEST(Store, ADataFolderThatCannotBeMadeIsNamedOnceAndSavesSayTheyWereNotStored) {
  Driver game;
  std::string file = game.dataDir() + "/taken";
  std::ofstream(file) << "not a folder";
  // A file where the folder should be, a folder under a file, and a folder that takes no
  // new file even from root.
  for (const std::string &dir : {file, file + "/deeper", std::string("/proc/self")}) {
    SCOPED_TRACE(dir);
    std::string cmd = std::string(PLV_GAME_EXE) +
                      " --headless --autoplay --trace --seed 3 --frames 120 --data-dir " + dir +
                      " 2>" + game.dataDir() + "/stderr.txt";
    GameOutput run = RunCommand(cmd);
    const std::string &out = run.text;
    std::ifstream errFile(game.dataDir() + "/stderr.txt");
    std::string err((std::istreambuf_iterator<char>(errFile)), {});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(lines(err), 1) << err;
    EXPECT_NE(err.find("data folder " + dir + " cannot be made or written"), std::string::npos)
        << err;
    EXPECT_EQ(err.find("settings.db"), std::string::npos) << "the folder is the problem: " << err;
    EXPECT_NE(out.find(" save _gdpr=1 (not stored)\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("save seen=1\n"), std::string::npos) << out;
  }
}

TEST(Store, EveryValueWhoseSaveReturnedSurvivesAKillAtAnyMoment) {
  Driver game;
  std::string path = game.dataDir() + "/killed.db";
  std::mt19937 rng(14);
  int lastReported = -1;
  for (int round = 0; round < 25; ++round) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      SqliteStore store(path);
      int next = static_cast<int>(store.getInt("level").value_or(-1)) + 1;
      for (;; ++next) {
        // The name goes first: on file it is the level's own or the next one's.
        store.setString("name", "level " + std::to_string(next));
        if (!store.setInt("level", next))
          _exit(3);
        (void)!write(report[1], &next, sizeof next);
      }
    }
    close(report[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
    int value;
    while (read(report[0], &value, sizeof value) == sizeof value)
      lastReported = value;
    close(report[0]);

    testing::internal::CaptureStderr();
    SqliteStore reopened(path);
    std::string warning = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(reopened.persistent()) << warning;
    EXPECT_EQ(warning, "");
    long long level = reopened.getInt("level").value_or(-1);
    EXPECT_GE(level, lastReported) << "round " << round;
    std::string name = reopened.getString("name").value_or("");
    if (level >= 0) {
      EXPECT_TRUE(name == "level " + std::to_string(level) ||
                  name == "level " + std::to_string(level + 1))
          << name << " beside level " << level;
    }
  }
  EXPECT_GT(lastReported, 0) << "the child saved something";
  EXPECT_EQ(filesStartingWith(game.dataDir(), "killed.db.corrupt-"), 0);
}

} // namespace
