/*
 * Tests the save path, which holds each file exclusively, hands the editor the record as it is
 * stored under that hold, and writes the edited record only when the rules allow it. RecordingHost
 * counts waits and collects warnings without sleeping, so tests can assert how many waits a batch
 * took. Each test sets one SaveRules field (skipUnchanged, refuseGrowth or callerModeInitialSize)
 * away from its default to reach the other branch, and checks the file bytes afterwards to prove
 * when nothing was written.
 */
#include "platform/SavePath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "cartinfo/CommentCodec.h"
#include "cartinfo/LoadCartInfo.h"
#include "SaveHelpers.h"
#include "support/OtherHolder.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"

namespace spotcard::platform {
namespace {

using cartinfo::CartInfo;

// Three files are saved in one batch, and the host must see a single wait for the whole batch, not
// one per file.
TEST(SavePath, ABatchWaitsOnceAndAHeldFileFailsAlone) {
  const testing::TempDir dir;
  std::vector<SaveJob> jobs;
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
    testing::WriteFile(dir.File(name), testing::Wave(64));
    jobs.push_back({dir.File(name), Describe(name)});
  }
  // The holder keeps b.wav open for writing for the whole batch, so only that file can fail.
  testing::OtherHolder recorder(dir.File("b.wav"), testing::OtherHolder::Mode::Write);
  RecordingHost host;
  const std::vector<SaveOutcome> outcomes = SaveFiles(jobs, SaveRules{}, host);
  EXPECT_EQ(host.waits, 1);
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_EQ(outcomes[0].status, SaveStatus::Saved);
  // A held file fails on its own: the files before and after it are still saved, and its bytes
  // stay unchanged.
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
  // The first save sets the description to "first".
  ASSERT_TRUE(SaveFile({path, Describe("first")}, SaveRules{}, host).ok());
  // Written by someone else since: the editor starts from that, not from an
  // older load.
  CartInfo other;
  ASSERT_TRUE(cartinfo::LoadCartInfo(path, other).opened);
  other.category = "ROCK";
  // This editor ignores what it is handed and returns `other`, which was loaded after the first
  // save, so the description "first" survives and the category becomes ROCK.
  ASSERT_TRUE(SaveFile({path, [&](const StoredCart&) { return SaveDecision{other, {}}; }},
                       SaveRules{}, host)
                  .ok());
  const SaveOutcome outcome = SaveFile(
      {path,
       [](const StoredCart& stored) {
         // The editor receives the record as last stored, and a comment that equals the encoding
         // of that record.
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
  // All three saves' fields are present, so each edit started from the file's current record.
  EXPECT_EQ(after.description, "first");
  EXPECT_EQ(after.category, "ROCK");
  EXPECT_EQ(after.artist, "Band");
}

TEST(SavePath, UnchangedAndRefusedRecordsWriteNothing) {
  const testing::TempDir dir;
  const std::string path = dir.File("a.wav");
  testing::WriteFile(path, testing::Wave(64));
  // The modification time is kept so a later check can prove that no write touched the file at
  // all.
  const auto before = std::filesystem::last_write_time(testing::Utf8Path(path));
  RecordingHost host;

  // Returning the record as stored yields Unchanged under the default rules, and nothing is
  // written.
  const SaveOutcome unchanged = SaveFile(
      {path, [](const StoredCart& stored) { return SaveDecision{stored.record, {}}; }},
      SaveRules{}, host);
  EXPECT_EQ(unchanged.status, SaveStatus::Unchanged);
  // An editor that returns no record, together with a reason, yields Refused, and that reason is
  // what outcome.reason() returns.
  const SaveOutcome refused = SaveFile(
      {path, [](const StoredCart&) { return SaveDecision{std::nullopt, "changed meanwhile"}; }},
      SaveRules{}, host);
  EXPECT_EQ(refused.status, SaveStatus::Refused);
  EXPECT_EQ(refused.reason(), "changed meanwhile");

  EXPECT_EQ(testing::ReadFile(path), testing::Wave(64));
  EXPECT_EQ(std::filesystem::last_write_time(testing::Utf8Path(path)), before);

  // The form stores what it shows, changed or not.
  SaveRules form;
  // With skipUnchanged off, the same record is still written, so the file gains a comment and its
  // bytes no longer match the plain wave.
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
    // Each wait appends four bytes, so the file is larger after every wait than it was before it.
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
  // Under the default rules, growth during the wait ends the save as StillRecording without any
  // warning.
  EXPECT_EQ(SaveFile({path, Describe("x")}, SaveRules{}, refusing).status,
            SaveStatus::StillRecording);
  EXPECT_TRUE(refusing.warnings.empty());

  SaveRules form;
  // With refuseGrowth off, growth raises a StillRecording warning instead of ending the save.
  form.refuseGrowth = false;
  GrowingHost warning(path);
  // The bytes added are not chunks, so the writer still refuses the file.
  const SaveOutcome outcome = SaveFile({path, Describe("x")}, form, warning);
  EXPECT_EQ(warning.warnings, std::vector<SaveCheck>{SaveCheck::StillRecording});
  EXPECT_NE(outcome.status, SaveStatus::StillRecording);

  RecordingHost host;
  // Writing the file again drops the bytes the growing hosts appended.
  testing::WriteFile(path, testing::Wave(64));
  // The caller's starting size equals the current size, for example Wave(64).size() both times, so
  // the save stops with SizesMatch and the file is left unwritten.
  form.callerModeInitialSize = static_cast<std::int32_t>(testing::Wave(64).size());
  EXPECT_EQ(SaveFile({path, Describe("x")}, form, host).status, SaveStatus::SizesMatch);
  EXPECT_EQ(testing::ReadFile(path), testing::Wave(64));
}

}  // namespace
}  // namespace spotcard::platform
