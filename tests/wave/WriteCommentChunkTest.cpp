/*
 * Checks that WriteCommentChunk saves a comment as an INFO list placed directly behind a RIFF or
 * RF64 data chunk, keeps the other chunks behind the data in order, and rewrites the RIFF size, or
 * for RF64 the 64-bit RIFF size in ds64. Damaged, streamed or ambiguous files are refused with a
 * status and a message, and no operation is made on them. MemoryWaveFile counts operations and can
 * fail a chosen one; ObservedFile counts bytes read and can corrupt reads once writing has begun.
 * Together these show that a save stopped part-way, or one that does not read back, leaves the
 * original bytes. A ChunkEdits value also patches another chunk or adds a new one in the same
 * save.
 */
#include "wave/WriteCommentChunk.h"

#include <gtest/gtest.h>

#include "support/RiffBuilder.h"
#include "wave/ByteSources.h"
#include "wave/Inspection.h"
#include "wave/MemoryWaveFile.h"
#include "wave/WaveReader.h"

namespace spotcard::wave {
namespace {

using testing::Audio;
using testing::Chunk;
using testing::ChunkHeader;
using testing::Ds64Chunk;
using testing::FmtChunk;
using testing::Le32;
using testing::Le64;
using testing::List;
using testing::Riff;
using testing::Rf64;
using testing::Rf64Data;
using testing::Rf64Wave;
using testing::Wave;

// A tag block stand-in: even length, ends in NUL.
std::string Block(std::size_t n, char fill = 'k') { return std::string(n - 1, fill) + '\0'; }

// Reads the little-endian 32-bit RIFF size at offset 4, which counts every byte after the first 8.
std::uint32_t RiffSize(const std::string& bytes) { return ReadLE32(bytes.data() + 4); }

// The list is 8 (LIST header) + 4 ("INFO") + 8 (ICMT header) + 100 = 120 bytes, so the file grows
// from 844 to 964 and the RIFF size becomes 964 - 8 = 956; the LIST size is 120 - 8 = 112.
TEST(WriteCommentChunk, WritesTheListRightBehindTheData) {
  // fmt ends at 36; data of 800 bytes ends at E = 844.
  MemoryWaveFile file(Wave(800));
  const std::string before = file.bytes();
  ASSERT_TRUE(WriteCommentChunk(file, Block(100)).ok());
  const std::string& after = file.bytes();
  ASSERT_EQ(after.size(), 964u);
  EXPECT_EQ(RiffSize(after), 956u);
  // From byte 8 up to E nothing changes; in front of the list only the size field at 4 may differ.
  EXPECT_EQ(after.substr(8, 836), before.substr(8, 836));  // nothing else in front of E
  EXPECT_EQ(after.substr(844, 20), "LIST" + Le32(112) + "INFOICMT" + Le32(100));
  EXPECT_EQ(after.substr(864), Block(100));
}

// The second, shorter save must leave 844 + 20 + 100 bytes, so the 300-byte list from the first
// save is cut away, not left behind the new one; no "LIST" appears after 844.
TEST(WriteCommentChunk, SavingTwiceLeavesOneListAndTheRightLength) {
  MemoryWaveFile file(Wave(800));
  ASSERT_TRUE(WriteCommentChunk(file, Block(300, 'a')).ok());
  ASSERT_TRUE(WriteCommentChunk(file, Block(100, 'b')).ok());
  EXPECT_EQ(file.bytes().size(), 844u + 20 + 100);
  EXPECT_EQ(ReadComment(MemorySource(file.bytes())), Block(100, 'b'));
  EXPECT_EQ(file.bytes().find("LIST", 845), std::string::npos);
}

// Inside the list ICMT moves to the front and the other INFO chunks keep their order after it.
// Behind the data come the new list, then cue and id3 as before, and the bytes beyond the old RIFF
// size stay beyond the new one, outside the count.
TEST(WriteCommentChunk, KeepsEverythingBehindTheDataThatIsNotTheComment) {
  const std::string cue = Chunk("cue ", std::string(28, 'c'));
  const std::string id3 = Chunk("id3 ", "tag");  // odd size, padded
  const std::string oldList = List("INFO", Chunk("INAM", "Title") + Chunk("ICMT", "old") +
                                               Chunk("IART", "Artist"));
  const std::string beyond = "trailing bytes beyond the RIFF size";
  MemoryWaveFile file(Wave(800, cue + oldList + id3) + beyond);
  ASSERT_TRUE(WriteCommentChunk(file, Block(100)).ok());

  const std::string expectedList = List(
      "INFO", Chunk("ICMT", Block(100)) + Chunk("INAM", "Title") + Chunk("IART", "Artist"));
  const std::string& after = file.bytes();
  EXPECT_EQ(after.substr(844), expectedList + cue + id3 + beyond);
  EXPECT_EQ(RiffSize(after), after.size() - beyond.size() - 8);
  EXPECT_EQ(ReadComment(MemorySource(after)), Block(100));
}

TEST(WriteCommentChunk, KeptChunksGetThePadByteTheirWriterLeftOut) {
  // Without its pad byte, the odd chunk would be read differently once the
  // old list behind it is gone: the file must stay saveable.
  const std::string cue = Chunk("cue ", "12");
  MemoryWaveFile file(
      Wave(800, Chunk("junk", "abc", /*pad=*/false) + List("INFO", Chunk("ICMT", "old")) + cue));
  ASSERT_TRUE(WriteCommentChunk(file, Block(20)).ok());
  // The expected junk chunk is built with its pad byte, which the save adds.
  EXPECT_EQ(file.bytes().substr(844),
            List("INFO", Chunk("ICMT", Block(20))) + Chunk("junk", "abc") + cue);
  EXPECT_EQ(CheckSaveable(MemorySource(file.bytes())), WriteStatus::Written);
}

TEST(WriteCommentChunk, Rf64IsSavedInPlaceAndItsDs64HoldsTheNewRiffSize) {
  // ds64 with a table row at 12, fmt at 60, data header at 84, E = 892.
  const std::string cue = Chunk("cue ", std::string(28, 'c'));
  const std::string oldList = List("INFO", Chunk("INAM", "Title") + Chunk("ICMT", "old"));
  MemoryWaveFile file(Rf64Wave(800, oldList + cue, {{"bext", 602}}));
  const std::string before = file.bytes();
  ASSERT_EQ(before.substr(84, 8), ChunkHeader("data", 0xFFFFFFFF));

  // Saving twice with different fills checks that a save over an earlier save rewrites the list in
  // place.
  for (const char fill : {'a', 'b'}) {
    ASSERT_TRUE(WriteCommentChunk(file, Block(100, fill)).ok());
    const std::string& after = file.bytes();
    // The first 20 bytes are "RF64", its 32-bit size, "WAVE" and the ds64 header: none of them
    // change.
    EXPECT_EQ(after.substr(0, 20), before.substr(0, 20)) << "header and ds64 header";
    // The 64-bit RIFF size at offset 20 inside ds64 holds the new file size minus 8.
    EXPECT_EQ(ReadLE64(after.data() + 20), after.size() - 8) << "the ds64's RIFF size";
    EXPECT_EQ(after.substr(28, 892 - 28), before.substr(28, 892 - 28))
        << "data size, sample count, table, fmt, data header and audio";
    EXPECT_EQ(after.substr(892),
              List("INFO", Chunk("ICMT", Block(100, fill)) + Chunk("INAM", "Title")) + cue);
    EXPECT_EQ(ReadComment(MemorySource(after)), Block(100, fill));
  }
}

// A list in front of the data is left where it is; only the size at offset 4 differs, and the new
// list behind the data is the one read.
TEST(WriteCommentChunk, ListInFrontOfTheDataStaysAndTheNewOneIsRead) {
  const std::string front = List("INFO", Chunk("ICMT", "recorder's own"));
  MemoryWaveFile file(Riff(FmtChunk() + front + Chunk("data", Audio(64))));
  const std::string before = file.bytes();
  ASSERT_TRUE(WriteCommentChunk(file, Block(20)).ok());
  EXPECT_EQ(file.bytes().substr(8, before.size() - 8), before.substr(8));
  EXPECT_EQ(ReadComment(MemorySource(file.bytes())), Block(20));
}

// With 7 bytes of audio E = 51, so byte 51 must be a zero pad byte and the list starts at 52,
// whether or not the file had that pad byte before; the junk chunk behind moves to the end.
TEST(WriteCommentChunk, OddDataGetsAZeroPadByte) {
  for (const bool padded : {true, false}) {
    SCOPED_TRACE(padded ? "pad present" : "pad missing");
    const std::string behind = Chunk("junk", "xy");
    MemoryWaveFile file(Riff(FmtChunk() + Chunk("data", Audio(7), padded) + behind));
    ASSERT_TRUE(WriteCommentChunk(file, Block(20)).ok());
    const std::string& after = file.bytes();
    EXPECT_EQ(after.substr(51, 5), std::string(1, '\0') + "LIST");  // E = 36 + 8 + 7
    EXPECT_EQ(after.substr(after.size() - behind.size()), behind);
    EXPECT_EQ(ReadComment(MemorySource(after)), Block(20));
  }
}

// Each refusal must return its status and a message, leave the bytes as they were, and make no
// operation. NotWave covers a bad header, NoDataChunk a walk inside the RIFF size that finds no
// data chunk, Incomplete a size promising more than the file holds, UncountedAudio bytes beyond
// the RIFF size right after the data, and Ds64Damaged an RF64 whose ds64 is missing, misplaced or
// disagrees.
TEST(WriteCommentChunk, RefusesAndLeavesTheFileAsItWas) {
  const std::string data = Chunk("data", Audio(16));
  const struct {
    const char* name;
    std::string bytes;
    WriteStatus status;
  } kCases[] = {
      {"not RIFF", "RIFX" + Wave(16).substr(4), WriteStatus::NotWave},
      {"not WAVE", Riff(FmtChunk() + data, "AVI "), WriteStatus::NotWave},
      {"header cut short", "RIFF\x10\x00", WriteStatus::NotWave},
      {"empty", "", WriteStatus::NotWave},
      {"no data chunk", Riff(FmtChunk()), WriteStatus::NoDataChunk},
      {"data only in a list", Riff(FmtChunk() + List("wavl", data)), WriteStatus::NoDataChunk},
      {"RIFF size 4", "RIFF" + Le32(4) + "WAVE" + FmtChunk() + data, WriteStatus::NoDataChunk},
      // Sizes are unsigned: one promising more than the file holds is a
      // stream or a cut copy, never a file without data.
      {"RIFF size past 2^31", "RIFF" + Le32(0x7FFFFFF8) + "WAVE" + FmtChunk() + data,
       WriteStatus::Incomplete},
      {"RIFF size 0xFFFFFFFF (streamed)",
       "RIFF" + Le32(0xFFFFFFFF) + "WAVE" + FmtChunk() + ChunkHeader("data", 0xFFFFFFFF) +
           Audio(16),
       WriteStatus::Incomplete},
      {"RIFF size past the end, no data yet", "RIFF" + Le32(0xFFFFFFFF) + "WAVE" + FmtChunk(),
       WriteStatus::Incomplete},
      {"data behind the RIFF size", "RIFF" + Le32(28) + "WAVE" + FmtChunk() + data,
       WriteStatus::NoDataChunk},
      {"chunk header cut short", Riff(FmtChunk()) + "dat", WriteStatus::NoDataChunk},
      {"data past the end (cut copy)",
       Riff(FmtChunk() + ChunkHeader("data", 1000) + Audio(100)), WriteStatus::Incomplete},
      {"data placeholder size",
       Riff(FmtChunk() + ChunkHeader("data", 0xFFFFFFFF) + Audio(100)), WriteStatus::Incomplete},
      {"chunk in front past the end",
       Riff(FmtChunk() + ChunkHeader("JUNK", 0x7FFFFFF0) + data), WriteStatus::Incomplete},
      {"chunk in front near 4 GiB", Riff(ChunkHeader("JUNK", 0xFFFFFFF8) + data),
       WriteStatus::Incomplete},
      // A recorder that crashed before it wrote its sizes: audio the header
      // never counted follows the data.
      {"audio beyond the RIFF size", Wave(16) + Audio(100), WriteStatus::UncountedAudio},
      {"audio beyond odd data's pad byte", Riff(FmtChunk() + Chunk("data", Audio(7))) + Audio(50),
       WriteStatus::UncountedAudio},
      {"chunk behind the data cut short",
       Riff(FmtChunk() + data + ChunkHeader("LIST", 40) + "INFO" + Chunk("ICMT", "cut")),
       WriteStatus::Incomplete},

      // RF64: the sizes come from ds64, which must be there and agree.
      {"RF64 without ds64", "RF64" + Le32(0xFFFFFFFF) + "WAVE" + FmtChunk() + Rf64Data(16),
       WriteStatus::Ds64Damaged},
      {"RF64 ds64 behind fmt",
       "RF64" + Le32(0xFFFFFFFF) + "WAVE" + FmtChunk() + Ds64Chunk(100, 16) + Rf64Data(16),
       WriteStatus::Ds64Damaged},
      {"ds64 shorter than its sizes",
       "RF64" + Le32(0xFFFFFFFF) + "WAVE" + Chunk("ds64", Le64(64) + Le64(16)) + FmtChunk() +
           Rf64Data(16),
       WriteStatus::Ds64Damaged},
      {"ds64 table longer than the chunk",
       "RF64" + Le32(0xFFFFFFFF) + "WAVE" + Chunk("ds64", Le64(96) + Le64(16) + Le64(8) + Le32(3)) +
           FmtChunk() + Rf64Data(16),
       WriteStatus::Ds64Damaged},
      {"ds64 cut short", Rf64Wave(16).substr(0, 30), WriteStatus::Ds64Damaged},
      {"ds64 RIFF size inside the ds64", Rf64(FmtChunk() + Rf64Data(16), 16, {}, 20),
       WriteStatus::Ds64Damaged},
      {"ds64 RIFF size beyond any file",
       Rf64(FmtChunk() + Rf64Data(16), 16, {}, 0xFFFFFFFFFFFFFFF0), WriteStatus::Ds64Damaged},
      {"ds64 data size beyond any file", Rf64(FmtChunk() + Rf64Data(16), 0x8000000000000000),
       WriteStatus::Ds64Damaged},
      {"data size disagrees with ds64", Rf64(FmtChunk() + Chunk("data", Audio(16)), 8),
       WriteStatus::Ds64Damaged},
      {"ds64 not filled in (streamed)", Rf64(FmtChunk() + Rf64Data(16), 0, {}, 0),
       WriteStatus::Incomplete},
      {"ds64 data size past the end", Rf64(FmtChunk() + Rf64Data(16), 3ull << 30),
       WriteStatus::Incomplete},
      {"ds64 RIFF size past the end", Rf64(FmtChunk() + Rf64Data(16), 16, {}, 5ull << 30),
       WriteStatus::Incomplete},
      {"chunk size 0xFFFFFFFF not in the table",
       Rf64(FmtChunk() + ChunkHeader("JUNK", 0xFFFFFFFF) + "junk" + Rf64Data(16), 16),
       WriteStatus::Incomplete},
      {"RF64 not WAVE", "RF64" + Rf64Wave(16).substr(4, 4) + "AVI " + Rf64Wave(16).substr(12),
       WriteStatus::NotWave},
  };
  // A fresh MemoryWaveFile per case, so operations() counts only what this call did.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    MemoryWaveFile file(c.bytes);
    const WriteResult result = WriteCommentChunk(file, Block(100));
    EXPECT_EQ(result.status, c.status);
    EXPECT_FALSE(result.message().empty());
    EXPECT_EQ(file.bytes(), c.bytes);
    EXPECT_EQ(file.operations(), 0) << "nothing may be written";
  }
}

// kMaxCommentSize is the largest comment accepted; two bytes more gives CommentTooLong and the
// file stays as it was.
TEST(WriteCommentChunk, ACommentBeyondWhatTheReaderTakesIsRefusedAsTooLong) {
  MemoryWaveFile file(Wave(16));
  EXPECT_EQ(WriteCommentChunk(file, Block(kMaxCommentSize + 2)).status,
            WriteStatus::CommentTooLong);
  EXPECT_EQ(file.bytes(), Wave(16));
  EXPECT_TRUE(WriteCommentChunk(file, Block(kMaxCommentSize)).ok());
}

// Around the RIFF's end: what other programs show, and what stays.
TEST(WriteCommentChunk, LeavesExactlyOneInfoListAroundTheRiffEnd) {
  // The old list holds a title as well as a comment, so these cases also show the other INFO
  // chunks surviving the move.
  const std::string oldList = List("INFO", Chunk("ICMT", "old comment") + Chunk("INAM", "Title"));
  std::string shortByOne = Riff(FmtChunk() + Chunk("data", Audio(7)) + oldList);
  shortByOne.replace(4, 4, Le32(RiffSize(shortByOne) - 1));  // counted without the pad byte
  const std::string id3v1 = "TAG" + std::string(125, 't');
  const struct {
    const char* name;
    std::string bytes;
    // beyond holds only what must still follow the RIFF; an INFO list found right beyond the RIFF
    // is not listed, since it must not stay there.
    std::string beyond;  // what must still follow the RIFF after the save
  } kCases[] = {
      {"RIFF size one byte short", shortByOne, ""},
      {"INFO list right beyond the RIFF", Wave(16) + oldList, ""},
      {"INFO list beyond, then a chunk", Wave(16) + oldList + Chunk("id3 ", "tag"),
       Chunk("id3 ", "tag")},
      {"a chunk beyond the RIFF", Wave(16) + Chunk("id3 ", "tag"), Chunk("id3 ", "tag")},
      {"an ID3v1 tag beyond the RIFF", Wave(16) + id3v1, id3v1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    MemoryWaveFile file(c.bytes);
    ASSERT_TRUE(WriteCommentChunk(file, Block(20)).ok());
    const std::string& after = file.bytes();
    // The new RIFF size plus 8 covers everything but beyond, so an old list lying past the RIFF
    // end is taken in or replaced, never left as a second list.
    EXPECT_EQ(after.size() - c.beyond.size(), RiffSize(after) + 8u);
    EXPECT_EQ(after.substr(after.size() - c.beyond.size()), c.beyond);
    // Inspect must find exactly one comment, so other programs cannot show a stale one, and must
    // judge the result saveable.
    const Inspection report = Inspect(MemorySource(after));
    EXPECT_EQ(report.commentCount, 1);
    EXPECT_TRUE(report.saveable());
    EXPECT_EQ(ReadComment(MemorySource(after)), Block(20));
    // Where the old list had a title, the INAM chunk survives the save.
    if (c.bytes.find("INAM") != std::string::npos) {
      EXPECT_NE(after.find(Chunk("INAM", "Title")), std::string::npos);  // its title kept
    }
  }
}

TEST(WriteCommentChunk, RefusesHeadersThatWouldReadDifferentlyAfterTheSave) {
  // An odd chunk with a non-zero pad byte, then a header that is no chunk id.
  // Read without the pad, the bytes make a header whose size only fits once
  // the file has grown: after a save the walk would miss the data chunk.
  const std::string bytes = Riff(Chunk("junk", "abcde", false) + "I" + "Ft \x10" + Le32(0) +
                                 Chunk("data", ""));
  MemoryWaveFile file(bytes);
  // The save is refused as Ambiguous before any operation, and the bytes stay as they were.
  EXPECT_EQ(WriteCommentChunk(file, Block(34)).status, WriteStatus::Ambiguous);
  EXPECT_EQ(file.bytes(), bytes);
  EXPECT_EQ(file.operations(), 0);
}

// A probe save first counts the operations a successful save makes, at least 4; then each one is
// failed in turn on a fresh copy. Every failure must report WriteFailed and give back the original
// bytes, including the odd 801-byte data and the "tail" beyond the RIFF.
TEST(WriteCommentChunk, FailuresPartWayPutTheOldBytesBack) {
  const std::string behind =
      Chunk("cue ", std::string(12, 'c')) + List("INFO", Chunk("ICMT", "old"));
  for (const std::string& original : {Wave(801, behind) + "tail", Rf64Wave(801, behind) + "tail"}) {
    SCOPED_TRACE(original.substr(0, 4));
    MemoryWaveFile probe(original);
    ASSERT_TRUE(WriteCommentChunk(probe, Block(64)).ok());
    const int operations = probe.operations();
    ASSERT_GE(operations, 4);
    for (int failing = 0; failing < operations; ++failing) {
      SCOPED_TRACE(failing);
      MemoryWaveFile file(original);
      file.FailOperation(failing);
      EXPECT_EQ(WriteCommentChunk(file, Block(64)).status, WriteStatus::WriteFailed);
      EXPECT_EQ(file.bytes(), original);
    }
  }
}

// A MemoryWaveFile that counts the bytes read and, when asked, reads back
// something else than was written once writing has begun, as a failing disk
// or a meddling program would.
class ObservedFile final : public WaveFile {
 public:
  // Reads go to a MemoryWaveFile; corruptAfterWrite decides whether reads are changed once the
  // first WriteAt has happened.
  ObservedFile(std::string bytes, bool corruptAfterWrite)
      : inner_(std::move(bytes)), corrupt_(corruptAfterWrite) {}
  std::int64_t Size() override { return inner_.Size(); }
  std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) override {
    const std::int64_t n = inner_.ReadAt(offset, out, count);
    // Flips the lowest bit of the last byte returned, only after a write and only when bytes came
    // back, so a read-back check sees different bytes than were written.
    if (corrupt_ && written_ && n > 0) out[n - 1] ^= 0x01;
    // Negative returns are not counted, so bytesRead stays a count of bytes actually read.
    bytesRead += n > 0 ? n : 0;
    return n;
  }
  bool WriteAt(std::uint64_t offset, std::string_view bytes) override {
    written_ = true;
    return inner_.WriteAt(offset, bytes);
  }
  bool Truncate(std::uint64_t length) override { return inner_.Truncate(length); }
  bool Sync() override { return inner_.Sync(); }
  const std::string& bytes() const { return inner_.bytes(); }
  std::int64_t bytesRead = 0;

 private:
  MemoryWaveFile inner_;
  bool corrupt_;
  bool written_ = false;
};

// Every read after the first write is corrupted, so the save must see the mismatch, report
// VerifyFailed, and still put the original bytes back.
TEST(WriteCommentChunk, AFileThatDoesNotReadBackIsRestored) {
  const std::string behind = List("INFO", Chunk("ICMT", "old"));
  for (const std::string& original : {Wave(800, behind), Rf64Wave(800, behind)}) {
    SCOPED_TRACE(original.substr(0, 4));
    ObservedFile file(original, /*corruptAfterWrite=*/true);
    EXPECT_EQ(WriteCommentChunk(file, Block(64)).status, WriteStatus::VerifyFailed);
    EXPECT_EQ(file.bytes(), original);
  }
}

// With 1 MiB of audio, fewer than 4096 bytes read shows the save reads headers and the chunks
// around the list, not the audio, for both RIFF and RF64.
TEST(WriteCommentChunk, NeverReadsTheAudio) {
  const std::string behind = List("INFO", Chunk("ICMT", "old"));
  for (const std::string& original : {Wave(1 << 20, behind), Rf64Wave(1 << 20, behind)}) {
    SCOPED_TRACE(original.substr(0, 4));
    ObservedFile file(original, false);
    ASSERT_TRUE(WriteCommentChunk(file, Block(256)).ok());
    EXPECT_LT(file.bytesRead, 4096);
  }
}


// Another chunk changed in the same pass: a cart chunk patched where it
// stands, in front of the audio or behind it, or a new one added.
std::string CartLike(char fill) { return std::string(2048, fill); }

// The cart body starts at 44, so a patch at offset 100 in that body lands at file byte 144. Only
// bytes from 8 on are compared, since the RIFF size at 4 changes.
TEST(WriteCommentChunkEdits, APatchInFrontOfTheAudioIsWrittenInPlace) {
  const std::string front = Chunk("cart", CartLike('a'));  // at 36, data at 44
  const std::string original = Riff(FmtChunk() + front + Chunk("data", Audio(800)));
  MemoryWaveFile file(original);
  ChunkEdits edits;
  edits.patch = ChunkEdits::Patch{36, MakeFourCC("cart"), 100, "PATCH"};
  ASSERT_TRUE(WriteCommentChunk(file, Block(64), edits).ok());
  std::string expected = original;
  expected.replace(44 + 100, 5, "PATCH");
  const std::size_t dataEnd = original.size();
  EXPECT_EQ(file.bytes().substr(8, dataEnd - 8), expected.substr(8));  // nothing else moved
  EXPECT_EQ(ReadComment(MemorySource(file.bytes())), Block(64));
}

// The old list is 8 + 4 + 8 + 4 ("old" and its pad) = 24 bytes, so cart starts at 844 + 24 = 868.
// After the save, the order is new list, added chunk, then the patched cart and cue; the patch at
// body offset 2040 lands at byte 8 + 2040 of the chunk.
TEST(WriteCommentChunkEdits, APatchBehindTheAudioTravelsWithItsChunkAndAddedChunksFollowTheList) {
  const std::string cue = Chunk("cue ", std::string(28, 'c'));
  const std::string cart = Chunk("cart", CartLike('b'));
  const std::string original = Wave(800, List("INFO", Chunk("ICMT", "old")) + cart + cue);
  const std::uint64_t cartAt = 844 + 20 + 4;  // behind the old list
  ASSERT_EQ(original.substr(cartAt, 4), "cart");
  MemoryWaveFile file(original);
  ChunkEdits edits;
  edits.patch = ChunkEdits::Patch{cartAt, MakeFourCC("cart"), 2040, "12345678"};
  edits.added = Chunk("bext", "new chunk");  // odd size, padded
  ASSERT_TRUE(WriteCommentChunk(file, Block(100), edits).ok());
  const std::string& after = file.bytes();
  const std::string list = "LIST" + Le32(112) + "INFOICMT" + Le32(100) + Block(100);
  std::string patched = cart;
  patched.replace(8 + 2040, 8, "12345678");
  EXPECT_EQ(after.substr(0, 844).substr(8), original.substr(0, 844).substr(8));
  EXPECT_EQ(after.substr(844), list + edits.added + patched + cue);
  EXPECT_EQ(RiffSize(after), after.size() - 8);
}

// Each edit is refused as Ambiguous with the file untouched. The patch must name a chunk start
// with that id, stay inside its 2048-byte body (2044 + 5 does not fit), and not touch data, whose
// header is at 36 + 8 + 2048 = 2092. The added bytes must make a whole chunk, and "cart" with size
// 10 has no body.
TEST(WriteCommentChunkEdits, EditsThatDoNotFitTheFileAreRefusedUntouched) {
  const std::string original =
      Riff(FmtChunk() + Chunk("cart", CartLike('a')) + Chunk("data", Audio(800)));
  const struct {
    const char* name;
    ChunkEdits::Patch patch;
    std::string added;
  } kCases[] = {
      {"no chunk starts there", {38, MakeFourCC("cart"), 0, "x"}, ""},
      {"another id", {36, MakeFourCC("bext"), 0, "x"}, ""},
      {"past the chunk's end", {36, MakeFourCC("cart"), 2044, "12345"}, ""},
      {"the audio", {2092, MakeFourCC("data"), 0, "x"}, ""},
      {"added bytes that are not a chunk", {36, MakeFourCC("cart"), 0, "x"}, "cart" + Le32(10)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    MemoryWaveFile file(original);
    EXPECT_EQ(WriteCommentChunk(file, Block(64), {c.patch, c.added}).status,
              WriteStatus::Ambiguous);
    EXPECT_EQ(file.bytes(), original);
  }
}

// With a patch in front of the audio and an added chunk, every failed operation and a corrupted
// read-back must still restore the original bytes, the patched region included.
TEST(WriteCommentChunkEdits, FailuresPutThePatchedBytesBackToo) {
  const std::string original =
      Riff(FmtChunk() + Chunk("cart", CartLike('a')) + Chunk("data", Audio(801)) +
           List("INFO", Chunk("ICMT", "old")));
  const ChunkEdits edits{ChunkEdits::Patch{36, MakeFourCC("cart"), 0, "PATCH"},
                         Chunk("new ", "bytes!")};
  MemoryWaveFile probe(original);
  ASSERT_TRUE(WriteCommentChunk(probe, Block(64), edits).ok());
  for (int failing = 0; failing < probe.operations(); ++failing) {
    SCOPED_TRACE(failing);
    MemoryWaveFile file(original);
    file.FailOperation(failing);
    EXPECT_EQ(WriteCommentChunk(file, Block(64), edits).status, WriteStatus::WriteFailed);
    EXPECT_EQ(file.bytes(), original);
  }
  ObservedFile corrupt(original, /*corruptAfterWrite=*/true);
  EXPECT_EQ(WriteCommentChunk(corrupt, Block(64), edits).status, WriteStatus::VerifyFailed);
  EXPECT_EQ(corrupt.bytes(), original);
}

}  // namespace
}  // namespace spotcard::wave
