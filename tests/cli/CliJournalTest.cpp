// A save cut off for real: the process killed at each of its writes, flushes
// and deletions in turn. The next open puts the recording back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cli/CliRun.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"

namespace spotcard {
namespace {

using testing::Cli;
using testing::CliRun;

constexpr const char* kRecovered =
    "The last save of this recording was interrupted; it was put back as it was before that "
    "save.";

std::string Journal(const testing::TempDir& dir, const std::string& name) {
  return dir.File("." + name + ".spotcard-undo");
}

std::string Recording() {
  return testing::Wave(
      801, testing::List("INFO", testing::Chunk("ICMT", "KELOBEGN\r\nKELODESC:Old\r\nKELOENDL\r\n")) +
               testing::Chunk("cue ", std::string(28, 'c')));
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

TEST(CliJournal, ATornJournalIsDeletedAndTheRecordingLeftAlone) {
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  testing::WriteFile(path, Recording());
  testing::WriteFile(Journal(dir, "take.wav"), "SPOTCARD-UNDO-1\n\x10\x00\x00");
  const CliRun inspect = Cli({"inspect", path}, dir);
  EXPECT_NE(inspect.out.find("was cut off while it was written"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(Journal(dir, "take.wav")));  // inspect changes nothing
  const CliRun show = Cli({"show", path}, dir);
  EXPECT_EQ(show.status, 0);
  EXPECT_EQ(show.err.find(kRecovered), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Journal(dir, "take.wav")));
  EXPECT_EQ(testing::ReadFile(path), Recording());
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
