// What a station meets: two saves at once, a read-only file, planted
// control characters. (A recorder of another user: CliPosixTest.cpp.)
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "cartinfo/LoadCartInfo.h"
#include "cli/CliRun.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"

namespace spotcard {
namespace {

using testing::Cli;
using testing::CliRun;

// Fails the test through EXPECT when the file cannot be opened, yet still returns the
// default-constructed info, so the caller's own checks also report what is missing.
cartinfo::CartInfo Load(const std::string& path) {
  cartinfo::CartInfo info;
  EXPECT_TRUE(cartinfo::LoadCartInfo(path, info).opened);
  return info;
}

TEST(CliConcurrency, TwoSavesAtOnceKeepBothChanges) {
  const testing::TempDir dir;
  const std::string path = dir.File("a.wav");
  testing::WriteFile(path, testing::Wave(64));
  // Each run writes its standard output and error to files named after that run, so the two
  // concurrent saves never share an output file.
  auto set = [&](const std::string& assignment, const std::string& name) {
    return testing::RunProgram(SPOTCARD_CLI, {"set", path, assignment}, "",
                               dir.File("out-" + name), dir.File(name));
  };
  int first = -1;
  std::thread a([&] { first = set("description=A", "err-a"); });
  // The pause lets the first save get under way before the second starts; both must then succeed,
  // and the file must end up with both the description and the category, so neither save may
  // overwrite the other's change.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const int second = set("category=B", "err-b");
  a.join();
  EXPECT_EQ(first, 0) << testing::ReadFile(dir.File("err-a"));
  EXPECT_EQ(second, 0) << testing::ReadFile(dir.File("err-b"));
  const cartinfo::CartInfo info = Load(path);
  EXPECT_EQ(info.description, "A");
  EXPECT_EQ(info.category, "B");
}

// inspect answers "can I save this?" as set would find out.
TEST(CliInspect, SaysASaveIsNotPossibleWhereSetWouldFail) {
  const testing::TempDir dir;
  const struct {
    const char* name;
    std::string bytes;
    std::filesystem::perms mode;
    std::string says;
  } kCases[] = {
      {"clean.wav", testing::Wave(64), std::filesystem::perms(0644), "save: possible\n"},
      {"read-only.wav", testing::Wave(64), std::filesystem::perms(0444),
       "save: not possible: the file cannot be opened for writing"},
      {"crashed-recorder.wav", testing::Wave(64) + testing::Audio(300), std::filesystem::perms(0644),
       "save: not possible: The recording is unfinished: the file holds more audio than its "
       "header declares"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(c.name);
    testing::WriteFile(path, c.bytes);
    // Marked read-only: on Windows the file's read-only attribute.
    std::filesystem::permissions(testing::Utf8Path(path), c.mode);
    const CliRun inspect = Cli({"inspect", path}, dir);
    EXPECT_NE(inspect.out.find(c.says), std::string::npos) << inspect.out;
    // A case counts as possible only when its expected text is exactly this line; inspect and set
    // must then exit 0 for it and 1 for every other case.
    const bool possible = c.says == "save: possible\n";
    EXPECT_EQ(inspect.status, possible ? 0 : 1);
    const CliRun set = Cli({"set", path, "description=x"}, dir);
    EXPECT_EQ(set.status, possible ? 0 : 1) << set.err;
    // Only a refused save is checked for untouched bytes, since the possible case is rewritten
    // with description=x.
    if (!possible) {
      EXPECT_EQ(testing::ReadFile(path), c.bytes);
    }
  }
}

TEST(CliShow, ControlCharactersAreShownNotSentToTheTerminal) {
  const testing::TempDir dir;
  testing::WriteFile(
      dir.File("a.wav"),
      testing::Wave(64, testing::List("INFO", testing::Chunk("ICMT",
                                                             "KELOBEGN\r\nKELODESC:\x1b]0;owned\x07"
                                                             "\x1b[2J\xc2\x9b"
                                                             "x\r\nKELOARST:Caf\x9b\r\nKELOENDL\r\n"))));
  const CliRun run = Cli({"show", dir.File("a.wav")}, dir);
  EXPECT_EQ(run.status, 0);
  // Each control byte planted in the comment, including the one in the artist value, must appear
  // as a backslash-x escape instead of raw.
  EXPECT_NE(run.out.find("description: \\x1b]0;owned\\x07\\x1b[2J\\x9bx\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("artist: Caf\\x9b\n"), std::string::npos) << run.out;
  // Any byte below 0x20 other than a newline fails this check, so no raw control character may
  // reach the output.
  for (const char c : run.out) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
}

}  // namespace
}  // namespace spotcard
