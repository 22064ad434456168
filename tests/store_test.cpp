// The settings store under a busy file, an odd data folder and kills in the middle of saves.
#include "levelflow/Records.hpp"
#include "platform/SqliteStore.hpp"
#include "testing/Driver.hpp"

#include "GameProcess.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace plv;

namespace {

// Opens SqliteStore on files that are locked, damaged, read-only or shared, and checks what it
// returns, what it prints to stderr and what a later store reads from disk. Forked children hold
// locks, write, drop rights or get killed, with pipes and waitpid setting the order between parent
// and child. A case usually seeds the file in an inner block, so that store is closed before the
// trouble starts, and ends by opening a fresh store on the same path. Other cases run the built
// game on a data folder and judge its trace.
int lines(const std::string &s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Looks at the folder's own entries only. rfind with position 0 can match just at the start, so
// each name that begins with the prefix adds 1.
int filesStartingWith(const std::string &dir, const std::string &prefix) {
  int n = 0;
  for (auto &e : std::filesystem::directory_iterator(dir))
    n += e.path().filename().string().rfind(prefix, 0) == 0;
  return n;
}

// Another process that holds a lock on the database until told to let go (or for `holdMs`).
class LockHolder {
public:
  // Returns once the child has reported through the ready pipe, so a test that finds locked() true
  // knows the lock was taken before it opens its own store.
  LockHolder(const std::string &path, const char *begin, int holdMs = -1) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0)
      std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      // The child must drop its copy of the write end, or its read below would never see the pipe
      // close and the lock would be held for good.
      close(release[1]);
      sqlite3 *db = nullptr;
      sqlite3_open(path.c_str(), &db);
      // The insert makes the child a writer in an open transaction. It ends in ROLLBACK, so the
      // 'other' row never reaches the file.
      bool ok = sqlite3_exec(db, begin, nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "INSERT OR REPLACE INTO settings VALUES('other', 1, 1)", nullptr,
                             nullptr, nullptr) == SQLITE_OK;
      char c = ok ? 'y' : 'n';
      (void)!write(ready[1], &c, 1);
      // A timed holder sleeps and ignores the release pipe. An untimed one blocks in read until
      // letGo closes the other end, which makes read return 0.
      if (holdMs >= 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
      else
        (void)!read(release[0], &c, 1);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      // _exit skips the exit handlers and the stdio buffers the child inherited from the test
      // process.
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    // Starts as 'n' so that a child that dies before reporting counts as not locked: read then
    // returns 0, as the parent has closed its own write end.
    char c = 'n';
    locked_ = read(ready[0], &c, 1) == 1 && c == 'y';
    close(ready[0]);
    release_ = release[1];
  }
  ~LockHolder() { letGo(); }
  void letGo() {
    // pid_ is set to -1 after the first call, so the destructor may follow an explicit letGo
    // without closing or waiting twice.
    if (pid_ <= 0)
      return;
    close(release_);
    // Waits for the child to end, so the lock is gone when letGo returns. For a timed holder this
    // waits out the rest of its sleep.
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
      // -1 stands for no value, which can't be confused with the stored 6.
      EXPECT_EQ(store.getInt("level").value_or(-1), c.readsLevel ? 6 : -1);
      if (c.holdMs < 0 && !c.persistent) {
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
    if (c.holdMs < 0 && !c.persistent) {
      EXPECT_EQ(lines(warning), 1) << "one warning when the store cannot be written";
    }
    other.letGo();
    // A lock must not be taken for damage, which would leave a renamed copy of the file here.
    EXPECT_EQ(filesStartingWith(game.dataDir(), "busy.db.corrupt-"), 0);
    SqliteStore after(path);
    EXPECT_TRUE(after.persistent());
    // Still 6 in the case that set 7 too: that value lived only in the store's memory.
    EXPECT_EQ(after.getInt("level").value_or(-1), 6) << "the progress on file is kept";
  }
}

// Uses the steady clock, so a change of the system time can't upset the limits. Parts of a
// millisecond are cut off.
long long elapsedMs(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               since)
      .count();
}

TEST(Store, ABusyStoreKeepsEverySetAndWritesThemInOrderOnceFree) {
  Driver game;
  std::string path = game.dataDir() + "/held.db";
  {
    SqliteStore first(path);
    first.setInt("level", 1);
  }
  LockHolder other(path, "BEGIN IMMEDIATE");
  ASSERT_TRUE(other.locked());
  testing::internal::CaptureStderr();
  {
    SqliteStore store(path);
    ASSERT_TRUE(store.persistent());
    for (int level = 2; level <= 40; ++level) {
      auto start = std::chrono::steady_clock::now();
      EXPECT_TRUE(store.setInt("level", level)) << "kept, to be written";
      store.setString("name", "level " + std::to_string(level));
      // Each pass makes two sets, and each may wait for the lock once; the 100 ms are slack for a
      // slow machine.
      EXPECT_LT(elapsedMs(start), 2 * SqliteStore::kWriteWaitMilliseconds + 100)
          << "no set freezes the game";
    }
    // A read gives the newest value set, although the file still holds 1.
    EXPECT_EQ(store.getInt("level").value_or(-1), 40);
    // Levels 2 to 40 are 39 passes of two sets, so 78 writes wait. Later sets of the same key do
    // not replace earlier ones in the count.
    EXPECT_EQ(store.waiting(), 78u);
    EXPECT_TRUE(store.persistent()) << "one wait does not turn the store to memory";
    other.letGo();
    // Lets a full retry interval pass, with 50 ms to spare, before asking for another try.
    std::this_thread::sleep_for(std::chrono::milliseconds(SqliteStore::kRetryMilliseconds + 50));
    store.retry();
    EXPECT_EQ(store.waiting(), 0u) << "written as soon as the lock is gone";
    EXPECT_TRUE(store.setInt("level", 41));
    EXPECT_EQ(store.waiting(), 0u);
  }
  std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines(warning), 1) << warning;
  EXPECT_NE(warning.find("is busy"), std::string::npos) << warning;
  SqliteStore after(path);
  EXPECT_EQ(after.getInt("level").value_or(-1), 41);
  // The name was last set in the loop, so "level 40" shows that the queued writes ran in order and
  // the newest one won.
  EXPECT_EQ(after.getString("name").value_or(""), "level 40");
}

// The game itself, with another process holding its store the whole run and for a while after:
// the values it saved wait, and are on file once the game has quit.
TEST(Store, TheGameWritesWhatWaitedForABusyStoreBeforeItQuits) {
  Driver game;
  std::string dir = game.dataDir() + "/data";
  {
    SqliteStore first(dir + "/settings.db");
    first.setInt("level", 3);
  }
  // The hold is timed because the test is blocked in RunCommand until the game quits and could not
  // let go meanwhile.
  LockHolder other(dir + "/settings.db", "BEGIN IMMEDIATE", 1500);
  ASSERT_TRUE(other.locked());
  // The game's stderr goes to a file of its own, so the warnings can be counted apart from the
  // trace.
  GameOutput run = RunCommand(std::string(PLV_GAME_EXE) +
                              " --headless --autoplay --trace --seed 3 --frames 120 --data-dir " +
                              dir + " 2>" + game.dataDir() + "/stderr.txt");
  other.letGo();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.text.find(" save _gdpr=1 (waiting for the store)\n"), std::string::npos)
      << run.text;
  EXPECT_EQ(run.text.find("(not stored)"), std::string::npos) << run.text;
  std::ifstream errFile(game.dataDir() + "/stderr.txt");
  std::string err((std::istreambuf_iterator<char>(errFile)), {});
  EXPECT_EQ(lines(err), 1) << err;
  SqliteStore after(dir + "/settings.db");
  EXPECT_EQ(after.getString("_gdpr").value_or(""), "1") << "written before the game quit";
  EXPECT_EQ(after.getInt("level").value_or(-1), 3) << "the progress on file is kept";
}

// Two copies of the game on one data folder, each winning challenges and finishing tours:
// neither copy's records are lost, and the best time never goes back.
TEST(Store, TwoWritersOnOneFolderMergeTheirRecords) {
  Driver game;
  std::string path = game.dataDir() + "/shared.db";
  { SqliteStore first(path); }
  const int kWins = 8;
  // Forks a child that does all the writing and gives its pid to the parent at once, so two calls
  // run side by side. Each child opens its own store after the fork, since an SQLite connection
  // must not be carried across one.
  auto writer = [&](int first) {
    pid_t child = fork();
    if (child == 0) {
      PlayerPrefs::use(std::make_unique<SqliteStore>(path));
      // The copy given 100 saves 116, 114 down to 102, the one given 101 saves 117 down to 103.
      // Even seconds therefore tell whose win it was, and 102 is the best of all.
      for (int k = 0; k < kWins; ++k) {
        // Each copy's times go down and cross the other's.
        Records::addChallengeWin(5, first + 2 * (kWins - k));
        Records::addTour();
        Records::addCountry("FR", 10 * k + first, k % 4);
      }
      // Lets go of the store first, because _exit runs no destructors.
      PlayerPrefs::use(nullptr);
      _exit(0);
    }
    return child;
  };
  pid_t a = writer(100), b = writer(101);
  int statusA = -1, statusB = -1;
  waitpid(a, &statusA, 0);
  waitpid(b, &statusB, 0);
  ASSERT_TRUE(WIFEXITED(statusA) && WEXITSTATUS(statusA) == 0);
  ASSERT_TRUE(WIFEXITED(statusB) && WEXITSTATUS(statusB) == 0);
  PlayerPrefs::use(std::make_unique<SqliteStore>(path));
  Records::resetShared();
  EXPECT_EQ(Records::bestTime(5).value_or(-1), 102) << "the lowest time of either copy";
  std::vector<Records::Attempt> list = Records::attempts();
  EXPECT_EQ(list.size(), 2u * kWins) << "both copies' wins are kept";
  int fromA = 0;
  for (const Records::Attempt &at : list)
    fromA += at.seconds % 2 == 0;
  EXPECT_EQ(fromA, kWins);
  EXPECT_EQ(Records::toursDone(), 2 * kWins) << "every tour of both copies counts";
  // The highest score comes from the second copy's last round, k = 7: 70 + 101 = 171. The stars
  // are k % 4, so they peak at 3 in both copies.
  EXPECT_EQ(Records::country("FR").score, 10 * (kWins - 1) + 101);
  EXPECT_EQ(Records::country("FR").stars, 3);
}

// What a store opened by a user who may read but not write says and holds: "<warning>\n
// level=<n> set=<0|1>". Root writes anything, so a root test opens it as nobody.
std::string openAsReader(const std::string &path) {
  int out[2];
  if (pipe(out) != 0)
    return "";
  pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    // The store's warning and the line printed below both go through the pipe, in the order they
    // were written.
    dup2(out[1], 2);
    // The group goes first: once the user is no longer root, setgid would be refused. On failure
    // the child prints nothing and the caller's search for its line fails.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
      _exit(3);
    {
      SqliteStore store(path);
      long long level = store.getInt("level").value_or(-1);
      bool set = store.setInt("level", 9);
      bool kept = store.getInt("level").value_or(-1) == 9;
      std::fprintf(stderr, "level=%lld set=%d kept=%d\n", level, set, kept);
    }
    _exit(0);
  }
  // Without this the parent would hold a write end itself and the read loop would never reach the
  // end.
  close(out[1]);
  std::string text;
  char buf[512];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
    text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  // Waits only after the pipe is drained, so the child can't be stuck on a full pipe while the
  // parent waits for it.
  waitpid(child, nullptr, 0);
  return text;
}

TEST(Store, AReadOnlyFolderOrFileStillGivesTheSavedProgressAndSaysSo) {
  namespace fs = std::filesystem;
  Driver game;
  // Others need read and search rights on the Driver's folder, or a child running as nobody could
  // not reach the case folders inside it.
  fs::permissions(game.dataDir(), fs::perms::owner_all | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  struct Case {
    const char *name;
    fs::perms folder, file;
    const char *says;
  };
  const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const auto open =
      readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  // In the first case the folder lacks the write bit, so SQLite can't make a journal beside the
  // file even where the file itself is writable. In the second only the file is closed to writing.
  const Case cases[] = {
      {"folder", open, readable | fs::perms::owner_write,
       "cannot be made or written (Permission denied); the saved progress is read from it, "
       "changes are kept in memory only"},
      {"file", fs::perms::all, readable,
       "is read-only; playing on with the values read, changes are not stored"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = game.dataDir() + "/" + c.name, path = dir + "/settings.db";
    fs::create_directories(dir);
    {
      SqliteStore first(path);
      first.setInt("level", 17);
    }
    fs::permissions(path, c.file);
    fs::permissions(dir, c.folder);
    std::string said = openAsReader(path);
    // Gives the write bit back before the last store is opened and before the folder has to be
    // removed.
    fs::permissions(dir, fs::perms::all);
    // The set of 9 returns false, yet the same store reads 9 back from memory.
    EXPECT_NE(said.find("level=17 set=0 kept=1\n"), std::string::npos) << said;
    EXPECT_EQ(lines(said), 2) << "one warning: " << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    // "not an error" is SQLite's text for a call that succeeded, so it must not be given as the
    // reason.
    EXPECT_EQ(said.find("not an error"), std::string::npos) << said;
    SqliteStore after(path);
    EXPECT_EQ(after.getInt("level").value_or(-1), 17) << "the file is left as it was";
  }
}

// The same with the built game: two copies play challenges on one data folder at once.
TEST(Store, TwoCopiesOfTheGameOnOneFolderKeepEveryWinAndTheBestTimes) {
  Driver game;
  std::string dir = game.dataDir() + "/shared";
  auto copy = [&](int seed) {
    return std::string(PLV_GAME_EXE) + " --headless --autoplay --trace --scene Challenge --seed " +
           std::to_string(seed) + " --frames 6000 --data-dir " + dir + " >" + game.dataDir() +
           "/copy" + std::to_string(seed) + ".txt 2>&1";
  };
  // Both copies run in the background, and wait holds the shell until they end, so their traces
  // are complete when read.
  GameOutput both = RunCommand("(" + copy(5) + ") & (" + copy(8) + ") & wait");
  ASSERT_EQ(both.exitCode, 0);
  // Every win a copy saved is the last entry of the list it saved.
  std::multiset<std::string> wins;
  std::map<std::string, int> best;
  for (int seed : {5, 8}) {
    std::ifstream trace(game.dataDir() + "/copy" + std::to_string(seed) + ".txt");
    int own = 0;
    for (std::string line; std::getline(trace, line);) {
      size_t at = line.find(" save attempts=");
      if (at == std::string::npos)
        continue;
      // Entries are split by ';' and the text " save attempts=" is 15 characters long. From "save
      // attempts=5 130 d;5 120 d" this takes "5 120 d"; with a single entry it takes all that
      // follows the '='. The max ignores a ';' earlier in the line.
      std::string entry = line.substr(
          line.rfind(';') == std::string::npos ? at + 15 : std::max(line.rfind(';') + 1, at + 15));
      // A save made while the other copy held the store says so after the value.
      if (size_t note = entry.find(" (waiting for the store)"); note != std::string::npos)
        entry.resize(note);
      wins.insert(entry);
      // Relies on a size of one digit: "5 120 d" gives size "5" and seconds "120", up to the next
      // space.
      std::string size = entry.substr(0, 1), seconds = entry.substr(2, entry.find(' ', 2) - 2);
      int t = std::stoi(seconds);
      // A hinted win is kept, never as a best.
      if (entry.find(" hinted") == std::string::npos)
        best[size] = best.count(size) ? std::min(best[size], t) : t;
      ++own;
    }
    EXPECT_GE(own, 2) << "copy " << seed << " won";
  }
  // With more wins than the list keeps, the comparison with the file below could not hold.
  ASSERT_LE(wins.size(), static_cast<size_t>(Records::kAttemptsKept));
  PlayerPrefs::use(std::make_unique<SqliteStore>(dir + "/settings.db"));
  Records::resetShared();
  std::multiset<std::string> kept;
  // Rebuilds each attempt in the text form of the trace, so the two multisets compare as strings
  // and equal wins still count separately.
  for (const Records::Attempt &a : Records::attempts())
    kept.insert(std::to_string(a.size) + " " + std::to_string(a.seconds) + " " + a.date +
                (a.mirroring ? "" : " plain") + (a.hinted ? " hinted" : ""));
  EXPECT_EQ(kept, wins) << "both copies' wins are on file";
  for (auto &[size, seconds] : best)
    EXPECT_EQ(Records::bestTime(std::stoi(size)).value_or(-1), seconds) << size << " x " << size;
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
    // Overwrites the first 100 bytes, which are SQLite's file header, so the file is no longer
    // recognised as a database. Opening with in and out keeps the rest of the file.
    f.seekp(0);
    f << std::string(100, '\x7f');
  }
  testing::internal::CaptureStderr();
  SqliteStore store(path);
  std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_NE(warning.find("moved aside"), std::string::npos) << warning;
  EXPECT_EQ(lines(warning), 1);
  // After the move a new database stands at the same path and takes writes.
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
    // A bare line with no note after the value would claim that the save reached the file.
    EXPECT_EQ(out.find("save seen=1\n"), std::string::npos) << out;
  }
}

TEST(Store, EveryValueWhoseSaveReturnedSurvivesAKillAtAnyMoment) {
  Driver game;
  std::string path = game.dataDir() + "/killed.db";
  std::mt19937 rng(14);
  // Kept across rounds: the file is the same throughout, so a child killed before it reports must
  // still leave the earlier value in place.
  int lastReported = -1;
  for (int round = 0; round < 25; ++round) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      SqliteStore store(path);
      // Goes on from the level on file, or from 0 when there is none.
      int next = static_cast<int>(store.getInt("level").value_or(-1)) + 1;
      for (;; ++next) {
        // The name goes first: on file it is the level's own or the next one's.
        store.setString("name", "level " + std::to_string(next));
        // The number is sent only after setInt has returned true, so whatever the parent reads was
        // promised to be stored.
        if (!store.setInt("level", next))
          _exit(3);
        (void)!write(report[1], &next, sizeof next);
      }
    }
    close(report[1]);
    // The kill falls between 0 and just under 30 ms after the fork, so it may come before the
    // store is even open.
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
    int value;
    // The pipe keeps what was written before the kill. Numbers rise, so the last one read is the
    // highest reported.
    while (read(report[0], &value, sizeof value) == sizeof value)
      lastReported = value;
    close(report[0]);

    testing::internal::CaptureStderr();
    SqliteStore reopened(path);
    std::string warning = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(reopened.persistent()) << warning;
    EXPECT_EQ(warning, "");
    long long level = reopened.getInt("level").value_or(-1);
    // The file may be ahead of the report: a kill between setInt and the write to the pipe leaves,
    // say, 42 on file with 41 reported.
    EXPECT_GE(level, lastReported) << "round " << round;
    std::string name = reopened.getString("name").value_or("");
    if (level >= 0) {
      // A kill between the two sets leaves the name one ahead, such as "level 43" beside level 42.
      EXPECT_TRUE(name == "level " + std::to_string(level) ||
                  name == "level " + std::to_string(level + 1))
          << name << " beside level " << level;
    }
  }
  EXPECT_GT(lastReported, 0) << "the child saved something";
  EXPECT_EQ(filesStartingWith(game.dataDir(), "killed.db.corrupt-"), 0);
}

} // namespace
