#include "platform/SavePath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "cartinfo/CommentCodec.h"
#include "cartinfo/LoadCartInfo.h"
#include "support/ChildProcess.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"

namespace spotcard::platform {
namespace {

using cartinfo::CartInfo;
using testing::ChildProcess;

// Records what the save path asks of its surroundings; never sleeps.
class RecordingHost final : public SaveHost {
 public:
  void Wait(std::chrono::milliseconds) override { ++waits; }
  void Warn(SaveCheck check) override { warnings.push_back(check); }
  int waits = 0;
  std::vector<SaveCheck> warnings;
};

SaveEditor Describe(const std::string& description) {
  return [description](const StoredCart& stored) {
    CartInfo record = stored.record;
    record.description = description;
    return SaveDecision{record, {}};
  };
}

std::string DescriptionOf(const std::string& path) {
  CartInfo info;
  (void)cartinfo::LoadCartInfo(path, info);
  return info.description;
}

TEST(SavePath, ABatchWaitsOnceAndAHeldFileFailsAlone) {
  const testing::TempDir dir;
  std::vector<SaveJob> jobs;
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
    testing::WriteFile(dir.File(name), testing::Wave(64));
    jobs.push_back({dir.File(name), Describe(name)});
  }
  ChildProcess recorder(ChildProcess::Holding(dir.File("b.wav"), O_WRONLY));
  RecordingHost host;
  const std::vector<SaveOutcome> outcomes = SaveFiles(jobs, SaveRules{}, host);
  EXPECT_EQ(host.waits, 1);
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_EQ(outcomes[0].status, SaveStatus::Saved);
  EXPECT_EQ(outcomes[1].status, SaveStatus::FileLocked);
  EXPECT_EQ(outcomes[1].reason(), "file locked (another program has it open)");
  EXPECT_EQ(outcomes[2].status, SaveStatus::Saved);
  EXPECT_EQ(DescriptionOf(dir.File("a.wav")), "a.wav");
  EXPECT_EQ(testing::ReadFile(dir.File("b.wav")), testing::Wave(64));
  EXPECT_EQ(DescriptionOf(dir.File("c.wav")), "c.wav");
}

TEST(SavePath, TheEditorSeesTheRecordAsStoredUnderTheHold) {
  const testing::TempDir dir;
  const std::string path = dir.File("a.wav");
  testing::WriteFile(path, testing::Wave(64));
  RecordingHost host;
  ASSERT_TRUE(SaveFile({path, Describe("first")}, SaveRules{}, host).ok());
  // Written by someone else since: the editor starts from that, not from an
  // older load.
  CartInfo other;
  ASSERT_TRUE(cartinfo::LoadCartInfo(path, other).opened);
  other.category = "ROCK";
  ASSERT_TRUE(SaveFile({path, [&](const StoredCart&) { return SaveDecision{other, {}}; }},
                       SaveRules{}, host)
                  .ok());
  const SaveOutcome outcome = SaveFile(
      {path,
       [](const StoredCart& stored) {
         EXPECT_EQ(stored.record.category, "ROCK");
         EXPECT_EQ(stored.comment, cartinfo::EncodeComment(stored.record));
         CartInfo record = stored.record;
         record.artist = "Band";
         return SaveDecision{record, {}};
       }},
      SaveRules{}, host);
  EXPECT_EQ(outcome.status, SaveStatus::Saved);
  CartInfo after;
  (void)cartinfo::LoadCartInfo(path, after);
  EXPECT_EQ(after.description, "first");
  EXPECT_EQ(after.category, "ROCK");
  EXPECT_EQ(after.artist, "Band");
}

TEST(SavePath, UnchangedAndRefusedRecordsWriteNothing) {
  const testing::TempDir dir;
  const std::string path = dir.File("a.wav");
  testing::WriteFile(path, testing::Wave(64));
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  RecordingHost host;

  const SaveOutcome unchanged = SaveFile(
      {path, [](const StoredCart& stored) { return SaveDecision{stored.record, {}}; }},
      SaveRules{}, host);
  EXPECT_EQ(unchanged.status, SaveStatus::Unchanged);
  const SaveOutcome refused = SaveFile(
      {path, [](const StoredCart&) { return SaveDecision{std::nullopt, "changed meanwhile"}; }},
      SaveRules{}, host);
  EXPECT_EQ(refused.status, SaveStatus::Refused);
  EXPECT_EQ(refused.reason(), "changed meanwhile");

  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(testing::ReadFile(path), testing::Wave(64));
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

  // The form stores what it shows, changed or not.
  SaveRules form;
  form.skipUnchanged = false;
  EXPECT_EQ(SaveFile({path, [](const StoredCart& s) { return SaveDecision{s.record, {}}; }},
                     form, host)
                .status,
            SaveStatus::Saved);
  EXPECT_NE(testing::ReadFile(path), testing::Wave(64));
}

TEST(SavePath, GrowthAndCallerModeFollowTheirRules) {
  const testing::TempDir dir;
  const std::string path = dir.File("a.wav");
  testing::WriteFile(path, testing::Wave(64));
  // A host whose wait sees the recorder add a block.
  class GrowingHost final : public SaveHost {
   public:
    explicit GrowingHost(std::string path) : path_(std::move(path)) {}
    void Wait(std::chrono::milliseconds) override {
      std::FILE* out = std::fopen(path_.c_str(), "ab");
      std::fputs("more", out);
      std::fclose(out);
    }
    void Warn(SaveCheck check) override { warnings.push_back(check); }
    std::vector<SaveCheck> warnings;

   private:
    std::string path_;
  };

  GrowingHost refusing(path);
  EXPECT_EQ(SaveFile({path, Describe("x")}, SaveRules{}, refusing).status,
            SaveStatus::StillRecording);
  EXPECT_TRUE(refusing.warnings.empty());

  SaveRules form;
  form.refuseGrowth = false;
  GrowingHost warning(path);
  // The bytes added are not chunks, so the writer still refuses the file.
  const SaveOutcome outcome = SaveFile({path, Describe("x")}, form, warning);
  EXPECT_EQ(warning.warnings, std::vector<SaveCheck>{SaveCheck::StillRecording});
  EXPECT_NE(outcome.status, SaveStatus::StillRecording);

  RecordingHost host;
  testing::WriteFile(path, testing::Wave(64));
  form.callerModeInitialSize = static_cast<std::int32_t>(testing::Wave(64).size());
  EXPECT_EQ(SaveFile({path, Describe("x")}, form, host).status, SaveStatus::SizesMatch);
  EXPECT_EQ(testing::ReadFile(path), testing::Wave(64));
}

// The exclusive hold is the kernel's write lease: nobody may open the file
// while it is held, whoever they are, so nobody can slip in between the
// check and the write.
TEST(SavePath, AProcessOpeningTheFileDuringTheSaveWaitsAndSeesTheSavedFile) {
  const testing::TempDir dir;
  const std::string path = dir.File("a.wav");
  const std::string seen = dir.File("seen");
  testing::WriteFile(path, testing::Wave(64));
  RecordingHost host;
  pid_t reader = -1;
  const SaveOutcome outcome = SaveFile(
      {path,
       [&](const StoredCart& stored) {
         int started[2];
         EXPECT_EQ(pipe(started), 0);
         reader = fork();
         if (reader == 0) {
           (void)!write(started[1], "s", 1);
           testing::WriteFile(seen, testing::ReadFile(path));  // opens, blocking
           _exit(0);
         }
         char c;
         (void)!read(started[0], &c, 1);
         close(started[0]);
         close(started[1]);
         usleep(200 * 1000);
         // Still waiting in its open: the file is ours until the save ends.
         EXPECT_EQ(waitpid(reader, nullptr, WNOHANG), 0);
         CartInfo record = stored.record;
         record.description = "saved";
         return SaveDecision{record, {}};
       }},
      SaveRules{}, host);
  ASSERT_EQ(outcome.status, SaveStatus::Saved);
  int status = 0;
  ASSERT_EQ(waitpid(reader, &status, 0), reader);
  EXPECT_EQ(testing::ReadFile(seen), testing::ReadFile(path));
  EXPECT_EQ(DescriptionOf(seen), "saved");
}

}  // namespace
}  // namespace spotcard::platform
