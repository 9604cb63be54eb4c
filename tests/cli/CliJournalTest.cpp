// The journal of a save as the command line meets it. (A save cut off for
// real, the process killed at each of its writes, flushes and deletions in
// turn: CliPosixTest.cpp.)
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/CliJournal.h"
#include "cli/CliRun.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"

namespace spotcard {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::Journal;
using testing::kRecovered;
using testing::Recording;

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

}  // namespace
}  // namespace spotcard
