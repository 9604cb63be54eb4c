// A save cut off at any moment, by a killed process or a lost power supply,
// leaves the recording as it was or as the save meant it, once the journal
// has been applied.
#include <gtest/gtest.h>

#include "support/RiffBuilder.h"
#include "wave/Riff.h"
#include "wave/MemoryWaveFile.h"
#include "wave/UndoRecord.h"
#include "wave/WriteCommentChunk.h"

namespace spotcard::wave {
namespace {

using testing::Audio;
using testing::Chunk;
using testing::FmtChunk;
using testing::List;
using testing::Riff;
using testing::Wave;

std::string Block(std::size_t n) { return std::string(n - 1, 'k') + '\0'; }

// One change the save made to the file.
struct Operation {
  enum Kind { Write, Truncate, Sync } kind;
  std::uint64_t offset = 0;  // or the length, for Truncate
  std::string bytes;
};

// Hands the save a real file in memory and notes every change it makes.
class NotingFile final : public WaveFile {
 public:
  explicit NotingFile(std::string bytes) : file_(std::move(bytes)) {}
  std::int64_t Size() override { return file_.Size(); }
  std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) override {
    return file_.ReadAt(offset, out, count);
  }
  bool WriteAt(std::uint64_t offset, std::string_view bytes) override {
    operations.push_back({Operation::Write, offset, std::string(bytes)});
    return file_.WriteAt(offset, bytes);
  }
  bool Truncate(std::uint64_t length) override {
    operations.push_back({Operation::Truncate, length, {}});
    return file_.Truncate(length);
  }
  bool Sync() override {
    operations.push_back({Operation::Sync, 0, {}});
    return file_.Sync();
  }
  const std::string& bytes() const { return file_.bytes(); }
  std::vector<Operation> operations;

 private:
  MemoryWaveFile file_;
};

// A journal kept in memory: durable once Begin returns, as the platform's is
// once it has been flushed with its folder.
class MemoryUndoLog final : public UndoLog {
 public:
  bool Begin(const UndoRecord& record) override {
    stored = record;
    return true;
  }
  void End() override { ended = true; }
  std::optional<UndoRecord> stored;
  bool ended = false;
};

void Apply(std::string& bytes, const Operation& op, bool half = false) {
  if (op.kind == Operation::Truncate) {
    if (!half) bytes.resize(op.offset, '\0');
    return;
  }
  if (op.kind != Operation::Write) return;
  const std::size_t n = half ? op.bytes.size() / 2 : op.bytes.size();
  if (op.offset + n > bytes.size()) bytes.resize(op.offset + n, '\0');
  bytes.replace(op.offset, n, op.bytes.substr(0, n));
}

// What the disk holds after the power went at `cut`: everything up to the
// last flush, and of the changes since, as much as `keep` says.
enum class Keep { None, All, LastTorn, EveryOther };
std::string Crashed(const std::string& before, const std::vector<Operation>& ops,
                    std::size_t cut, Keep keep) {
  std::string durable = before;
  std::vector<Operation> pending;
  for (std::size_t i = 0; i < cut; ++i) {
    if (ops[i].kind == Operation::Sync) {
      for (const Operation& op : pending) Apply(durable, op);
      pending.clear();
    } else {
      pending.push_back(ops[i]);
    }
  }
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const bool last = i + 1 == pending.size();
    switch (keep) {
      case Keep::None:
        break;
      case Keep::All:
        Apply(durable, pending[i]);
        break;
      case Keep::LastTorn:
        Apply(durable, pending[i], last);
        break;
      case Keep::EveryOther:
        if (i % 2 == 0) Apply(durable, pending[i]);
        break;
    }
  }
  return durable;
}

TEST(PowerCut, EveryCutPointLeavesTheOldFileOrTheNewOne) {
  const std::string cues = Chunk("cue ", std::string(28, 'c')) +
                           List("adtl", Chunk("labl", "intro"));
  ChunkEdits cartPatch;  // a chunk in front of the audio changed in place
  cartPatch.patch = ChunkEdits::Patch{36, MakeFourCC("cart"), 4, "Edited title"};
  ChunkEdits cartAdded;
  cartAdded.added = Chunk("cart", std::string(2048, '\0'));
  const struct {
    const char* name;
    std::string bytes;
    std::size_t block;
    ChunkEdits edits = {};
  } kLayouts[] = {
      {"no comment yet", Wave(64), 100},
      {"odd data", Riff(FmtChunk() + Chunk("data", Audio(7))), 100},
      {"chunks behind the audio", Wave(64, cues), 100},
      {"bytes beyond the RIFF size", Wave(64, cues) + Chunk("id3 ", "tag"), 100},
      {"a comment that grows", Wave(64, List("INFO", Chunk("ICMT", Block(20)))), 600},
      {"a comment that shrinks", Wave(64, List("INFO", Chunk("ICMT", Block(600))) + cues), 20},
      {"a chunk in front of the audio patched",
       Riff(FmtChunk() + Chunk("cart", "0101" + std::string(2044, '\0')) + Chunk("data", Audio(64))),
       100, cartPatch},
      {"a chunk added behind the list", Wave(64, cues), 100, cartAdded},
  };
  for (const auto& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    NotingFile file(layout.bytes);
    MemoryUndoLog journal;
    ASSERT_TRUE(WriteCommentChunk(file, Block(layout.block), layout.edits, &journal).ok());
    ASSERT_TRUE(journal.stored && journal.ended);
    const std::string after = file.bytes();
    ASSERT_NE(after, layout.bytes);

    for (std::size_t cut = 0; cut <= file.operations.size(); ++cut) {
      for (const Keep keep : {Keep::None, Keep::All, Keep::LastTorn, Keep::EveryOther}) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " changes, kept " +
                     std::to_string(static_cast<int>(keep)));
        MemoryWaveFile crashed(Crashed(layout.bytes, file.operations, cut, keep));
        // The journal was on the disk before the first change and is gone
        // only after the last flush: recovery finds it at every cut, and
        // perhaps still after the last one.
        ASSERT_TRUE(ApplyUndo(crashed, *journal.stored));
        EXPECT_EQ(crashed.bytes(), layout.bytes);
      }
    }
    // Cut once the journal was deleted: the recording was already flushed.
    EXPECT_EQ(Crashed(layout.bytes, file.operations, file.operations.size(), Keep::None), after);
  }
}

TEST(PowerCut, AJournalCutOffWhileWrittenIsNeverApplied) {
  UndoRecord record;
  record.oldLength = 1234;
  record.regions = {{1000, std::string(234, 'o')}, {4, "abcd"}};
  record.frontLength = 44;
  record.frontHash = 0x1122334455667788ULL;
  const std::string journal = EncodeUndoRecord(record);
  ASSERT_EQ(DecodeUndoRecord(journal), record);
  for (std::size_t length = 0; length < journal.size(); ++length)
    EXPECT_EQ(DecodeUndoRecord(std::string_view(journal).substr(0, length)), std::nullopt)
        << length;
  std::string flipped = journal;
  flipped[journal.size() / 2] ^= 0x01;
  EXPECT_EQ(DecodeUndoRecord(flipped), std::nullopt);
}

TEST(PowerCut, AJournalIsOnlyAppliedToTheRecordingItWasWrittenFor) {
  NotingFile file(Wave(64));
  MemoryUndoLog journal;
  ASSERT_TRUE(WriteCommentChunk(file, Block(100), &journal).ok());
  // Another recording under the same name: other audio format in front.
  std::string other = Wave(64);
  other[24] ^= 0x01;  // its sample rate
  MemoryWaveFile replaced(other);
  EXPECT_FALSE(ApplyUndo(replaced, *journal.stored));
  EXPECT_EQ(replaced.bytes(), other);
}

}  // namespace
}  // namespace spotcard::wave
