// What a station meets: a recorder of another user, two saves at once,
// planted control characters.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "cartinfo/LoadCartInfo.h"
#include "cli/CliRun.h"
#include "support/ChildProcess.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"

namespace spotcard {
namespace {

using testing::Cli;
using testing::CliRun;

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

TEST(CliConcurrency, TwoSavesAtOnceKeepBothChanges) {
  const testing::TempDir dir;
  const std::string path = dir.File("a.wav");
  testing::WriteFile(path, testing::Wave(64));
  auto set = [&](const std::string& assignment, const std::string& name) {
    const std::string command = std::string(SPOTCARD_CLI) + " set " + testing::Quote(path) + " " +
                                testing::Quote(assignment) + " 2>" + dir.File(name);
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  int first = -1;
  std::thread a([&] { first = set("description=A", "err-a"); });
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
    mode_t mode;
    std::string says;
  } kCases[] = {
      {"clean.wav", testing::Wave(64), 0644, "save: possible\n"},
      {"read-only.wav", testing::Wave(64), 0444,
       "save: not possible: the file cannot be opened for writing"},
      {"crashed-recorder.wav", testing::Wave(64) + testing::Audio(300), 0644,
       "save: not possible: The recording is unfinished: the file holds more audio than its "
       "header declares"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(c.name);
    testing::WriteFile(path, c.bytes);
    chmod(path.c_str(), c.mode);
    const CliRun inspect = Cli({"inspect", path}, dir);
    EXPECT_NE(inspect.out.find(c.says), std::string::npos) << inspect.out;
    const bool possible = c.says == "save: possible\n";
    EXPECT_EQ(inspect.status, possible ? 0 : 1);
    const CliRun set = Cli({"set", path, "description=x"}, dir);
    EXPECT_EQ(set.status, possible ? 0 : 1) << set.err;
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
  EXPECT_NE(run.out.find("description: \\x1b]0;owned\\x07\\x1b[2J\\x9bx\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("artist: Caf\\x9b\n"), std::string::npos) << run.out;
  for (const char c : run.out) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
}

}  // namespace
}  // namespace spotcard
