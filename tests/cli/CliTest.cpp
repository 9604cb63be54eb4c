/*
 * Runs the command-line tool end to end. Each test writes wave files into a temporary folder,
 * calls the tool through Cli with an argument list, then checks the exit status, the output and
 * error text, and the file's bytes afterwards. show reads the KELO lines stored in the file and
 * prints each field as text or JSON. set checks FIELD=VALUE pairs and rewrites the file, and when
 * it refuses, the file stays byte for byte as it was. Status 0 is success; 1 is any failure or
 * usage error.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>

#include "cartinfo/TagBlock.h"
#include "cli/CliRun.h"
#include "support/OtherHolder.h"
#include "support/ExampleRecord.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"

namespace spotcard {
namespace {

using testing::Chunk;
using testing::Cli;
using testing::CliRun;
using testing::List;
using testing::Wave;

// Puts the text into an ICMT chunk inside an INFO list, which is where show finds the KELO lines
// in these tests.
std::string StoredWave(const std::string& comment) {
  return Wave(64, List("INFO", Chunk("ICMT", comment)));
}

// The block sets only DESC and TPLD. The output must begin with description then outcue, and
// fields the block lacks still print with the form's values, such as stopDate 12/30/2031 and an
// empty modifiedDate.
TEST(CliShow, PrintsEveryFieldAsTheFormLoadsIt) {
  const testing::TempDir dir;
  testing::WriteFile(dir.File("a.wav"),
                     StoredWave("KELOBEGN\r\nKELODESC:Hello\r\nKELOTPLD:-5\r\nKELOENDL\r\n"));
  const CliRun run = Cli({"show", dir.File("a.wav")}, dir);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.find("description: Hello\noutcue: \n"), 0u);
  EXPECT_NE(run.out.find("\nstopDate: 12/30/2031\n"), std::string::npos);
  EXPECT_NE(run.out.find("\ntimesPlayed: -5\n"), std::string::npos);
  EXPECT_NE(run.out.find("\nmodifiedDate: \n"), std::string::npos);
}

// b.wav is never written, so reading it fails. The run ends with status 1 and names b.wav on
// stderr, yet a and c are still printed, so one bad file does not stop the others.
TEST(CliShow, AFileThatCannotBeReadIsAnErrorButTheOthersAreShown) {
  const testing::TempDir dir;
  testing::WriteFile(dir.File("a.wav"), StoredWave("KELOBEGN\r\nKELODESC:A\r\nKELOENDL\r\n"));
  testing::WriteFile(dir.File("c.wav"), StoredWave("KELOBEGN\r\nKELODESC:C\r\nKELOENDL\r\n"));
  const CliRun run = Cli({"show", "--json", dir.File("a.wav"), dir.File("b.wav"), dir.File("c.wav")},
                      dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("b.wav"), std::string::npos);
  EXPECT_NE(run.out.find("\"description\":\"A\""), std::string::npos);
  EXPECT_NE(run.out.find("\"description\":\"C\""), std::string::npos);
}

// DESC ends in a lone 0xE9, which is not UTF-8, so JSON gives the raw bytes as hex: 43 61 66 for
// "Caf", then e9. ARST is valid UTF-8 and stays a plain string.
TEST(CliShow, JsonKeepsBytesThatAreNotUtf8) {
  const testing::TempDir dir;
  testing::WriteFile(dir.File("a.wav"),
                     StoredWave("KELOBEGN\r\nKELODESC:Caf\xe9\r\nKELOARST:S\xc3\xa9verine\r\n"
                                "KELOENDL\r\n"));
  const CliRun run = Cli({"show", "--json", dir.File("a.wav")}, dir);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\"description\":{\"hex\":\"436166e9\"}"), std::string::npos);
  EXPECT_NE(run.out.find("\"artist\":\"S\xc3\xa9verine\""), std::string::npos);
}

TEST(CliSet, WritesTheExampleBlockByteForByte) {
  const testing::TempDir dir;
  const std::string path = dir.File("a.wav");
  const std::string original = Wave(800);
  testing::WriteFile(path, original);
  const CliRun run = Cli({"set", path, "description=Summer Song, live", "outcue=fade",
                       "timesPlayed=3", "category=ROCK", "startDate=07/04/2016",
                       "startTime=00:00:00", "introFade=None", "outroFade=None",
                       "tag1=line one\r\nline two"},
                      dir);
  // Stream the tool's errors so a failure shows why.
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string block = cartinfo::BuildTagBlock(testing::ExampleRecord());
  ASSERT_EQ(block.size(), 344u);
  const std::string after = testing::ReadFile(path);
  // The RIFF id in bytes 0 to 3 must be kept.
  EXPECT_EQ(after.substr(0, 4), original.substr(0, 4));
  // Everything from byte 8 to the old end is unchanged, so of the old bytes only the RIFF size at
  // 4 to 7 may differ.
  EXPECT_EQ(after.substr(8, original.size() - 8), original.substr(8));
  // The 20 bytes just past the old end are not compared; the rest must equal the 344-byte example
  // block exactly.
  EXPECT_EQ(after.substr(original.size() + 20), block);
}

TEST(CliSet, RefusesBadValuesAndWritesNothing) {
  const testing::TempDir dir;
  const std::string path = dir.File("a.wav");
  const std::string original = Wave(64);
  testing::WriteFile(path, original);
  const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {{"colour=red"}, "unknown field"},
      {{"description=ok", "startDate=2016-07-04"}, "mm/dd/yyyy"},
      {{"stopDate=02/30/2020"}, "mm/dd/yyyy"},
      {{"startTime=24:00:00"}, "hh:mm:ss"},
      {{"timesPlayed=12abc"}, "integer"},
      {{"timesPlayed=99999999999"}, "integer"},
      {{"no-equals-sign"}, "FIELD=VALUE"},
  };
  // Every case starts from the same original file. Its first pair names the case in the trace, and
  // the "description=ok" case shows that one valid pair is not written on its own when a later
  // pair fails.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args.front());
    std::vector<std::string> args = {"set", path};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = Cli(args, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // A refused run must leave no partial write behind.
    EXPECT_EQ(testing::ReadFile(path), original);
  }
}

TEST(CliSet, RefusesAFileHeldOrStillGrowing) {
  const testing::TempDir dir;
  const std::string path = dir.File("a.wav");
  const std::string original = Wave(64);
  testing::WriteFile(path, original);
  {
    // While this reader holds the file open, set must report it locked. The holder is released at
    // the closing brace.
    testing::OtherHolder player(path, testing::OtherHolder::Mode::Read);
    const CliRun run = Cli({"set", path, "description=x"}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("file locked"), std::string::npos) << run.err;
    EXPECT_EQ(testing::ReadFile(path), original);
  }
  {
    // A recorder still appending: the size changes within the wait.
    std::atomic<bool> stopped{false};
    std::thread recorder([&] {
      std::ofstream out(testing::Utf8Path(path), std::ios::binary | std::ios::app);
      // The thread appends 64 zero bytes every 5 ms until stopped is set, so the size keeps
      // changing for the whole set run.
      while (!stopped) {
        out << std::string(64, '\0') << std::flush;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    const CliRun run = Cli({"set", path, "description=x"}, dir);
    // Stop and join the thread only after the run returns, so the file grows throughout the wait
    // and the thread has ended before the folder goes away.
    stopped = true;
    recorder.join();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("File is still being recorded"), std::string::npos) << run.err;
  }
}

TEST(CliSet, WriterFailuresAreReported) {
  const testing::TempDir dir;
  const std::string path = dir.File("a.wav");
  testing::WriteFile(path, "not a wave file at all");
  const CliRun run = Cli({"set", path, "description=x"}, dir);
  EXPECT_EQ(run.status, 1);
  // Both the reader's message and the summary line are expected, and the content is untouched.
  EXPECT_NE(run.err.find("File is not a wave file."), std::string::npos);
  EXPECT_NE(run.err.find("Information was not written successfully"), std::string::npos);
  EXPECT_EQ(testing::ReadFile(path), "not a wave file at all");
}

TEST(Cli, HelpAndUsage) {
  const testing::TempDir dir;
  // Help, at the top level or for a command, exits 0. No arguments, an unknown command, or show
  // with no files exits 1.
  EXPECT_EQ(Cli({"--help"}, dir).status, 0);
  EXPECT_EQ(Cli({"show", "--help"}, dir).status, 0);
  EXPECT_EQ(Cli({}, dir).status, 1);
  EXPECT_EQ(Cli({"frobnicate"}, dir).status, 1);
  EXPECT_EQ(Cli({"show"}, dir).status, 1);
}

}  // namespace
}  // namespace spotcard
