// What only a POSIX system shows the command line: a recorder of another
// user (setpriv), a folder that takes no journal for such a user, and a
// save killed for real at each of its system calls (strace).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "cartinfo/LoadCartInfo.h"
#include "cli/CliJournal.h"
#include "cli/CliRun.h"
#include "support/ChildProcess.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"

namespace spotcard {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::Journal;
using testing::kRecovered;
using testing::Recording;

cartinfo::CartInfo Load(const std::string& path) {
  cartinfo::CartInfo info;
  EXPECT_TRUE(cartinfo::LoadCartInfo(path, info).opened);
  return info;
}

// The operator's run as an ordinary user ("nobody") while the recorder's
// files belong to the superuser, as a station's recorder runs as its own
// user. The scan of other processes cannot look into the recorder's, so
// only the kernel's lease can say whether the file is free.
TEST(CliOtherUser, ASaveIsRefusedWhenNobodyCanTellWhetherTheRecorderHoldsTheFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two users";
  const testing::TempDir dir;
  chmod(dir.path().c_str(), 0777);
  const std::string recorders = dir.File("recorders.wav");  // the superuser's
  const std::string operators = dir.File("operators.wav");  // nobody's own
  for (const std::string& path : {recorders, operators}) {
    testing::WriteFile(path, testing::Wave(64));
    chmod(path.c_str(), 0666);
  }
  ASSERT_EQ(chown(operators.c_str(), 65534, 65534), 0);
  const std::string out = dir.File("out"), err = dir.File("err");
  auto runAsNobody = [&](const std::string& path) {
    const std::string command = "setpriv --reuid=65534 --regid=65534 --clear-groups " +
                                std::string(SPOTCARD_CLI) + " set " + testing::Quote(path) +
                                " description=x >" + out + " 2>" + err;
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };

  {
    testing::ChildProcess recorder(testing::ChildProcess::Holding(recorders, O_WRONLY | O_APPEND));
    EXPECT_EQ(runAsNobody(recorders), 1);
    EXPECT_NE(testing::ReadFile(err).find(
                  "Spotcard cannot tell whether another program has this file open (the file "
                  "belongs to another user). Nothing was written."),
              std::string::npos)
        << testing::ReadFile(err);
    EXPECT_EQ(testing::ReadFile(recorders), testing::Wave(64));

    // The operator's own file gets a lease, which sees every holder.
    testing::ChildProcess holder(testing::ChildProcess::Holding(operators, O_RDONLY));
    EXPECT_EQ(runAsNobody(operators), 1);
    EXPECT_NE(testing::ReadFile(err).find("file locked"), std::string::npos);
    EXPECT_EQ(testing::ReadFile(operators), testing::Wave(64));
  }
  // Free now: still nobody can vouch for the superuser's file; the
  // operator's own is saved.
  EXPECT_EQ(runAsNobody(recorders), 1);
  EXPECT_EQ(testing::ReadFile(recorders), testing::Wave(64));
  EXPECT_EQ(runAsNobody(operators), 0) << testing::ReadFile(err);
  EXPECT_EQ(Load(operators).description, "x");
}

TEST(CliJournal, AKillAtAnyWriteOfASaveLeavesTheOldFileOrTheNewOne) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  testing::WriteFile(path, Recording());
  ASSERT_EQ(Cli({"set", path, "description=New and longer"}, dir).status, 0);
  const std::string saved = testing::ReadFile(path);

  int kills = 0, recoveries = 0;
  for (const char* call : {"write", "fsync", "pwrite64", "ftruncate", "unlink"}) {
    for (int n = 1; n <= 8; ++n) {
      SCOPED_TRACE(std::string(call) + " number " + std::to_string(n));
      testing::WriteFile(path, Recording());
      const std::string command = std::string("strace -f -qq -o /dev/null -e trace=") + call +
                                  " -e inject=" + call + ":signal=KILL:when=" +
                                  std::to_string(n) + " " + SPOTCARD_CLI + " set " +
                                  testing::Quote(path) +
                                  " 'description=New and longer' >/dev/null 2>&1";
      if (std::system(command.c_str()) == 0) break;  // fewer such calls: not killed
      ++kills;
      const std::string cut = testing::ReadFile(path);
      const CliRun show = Cli({"show", path}, dir);
      const std::string after = testing::ReadFile(path);
      EXPECT_TRUE(after == Recording() || after == saved);
      EXPECT_FALSE(std::filesystem::exists(Journal(dir, "take.wav")));
      if (cut != after) {
        ++recoveries;
        EXPECT_NE(show.err.find(kRecovered), std::string::npos) << show.err;
      }
      EXPECT_NE(show.out.find(after == saved ? "New and longer" : "description: Old"),
                std::string::npos);
    }
  }
  EXPECT_GE(kills, 6);
  EXPECT_GE(recoveries, 1);
}

TEST(CliJournal, AFolderThatTakesNoJournalIsSavedWithAWarning) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as another user";
  const testing::TempDir dir;
  const std::string folder = dir.File("locked");
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/take.wav";
  testing::WriteFile(path, Recording());
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  chmod(dir.path().c_str(), 0755);
  chmod(folder.c_str(), 0555);  // nobody may read and enter it, not add files
  const std::string err = dir.File("err");
  const std::string command = "setpriv --reuid=65534 --regid=65534 --clear-groups " +
                              std::string(SPOTCARD_CLI) + " set " + testing::Quote(path) +
                              " description=x 2>" + err;
  EXPECT_EQ(std::system(command.c_str()), 0) << testing::ReadFile(err);
  EXPECT_NE(testing::ReadFile(err).find("warning: no journal could be kept"), std::string::npos);
  EXPECT_NE(testing::ReadFile(path).find("KELODESC:x"), std::string::npos);
}

}  // namespace
}  // namespace spotcard
