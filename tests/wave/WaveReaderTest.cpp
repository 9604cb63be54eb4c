/*
 * Checks how a comment, an ICMT chunk inside a LIST of type INFO, is found in WAVE bytes, both
 * through ReadComment over bytes in memory and through WaveReader on a real file. Table-driven
 * cases cover where the list sits relative to the data chunk, exact-case ids, RF64 files whose
 * sizes come from ds64, and damaged sizes that point past the end. WaveReader is used in the order
 * Open, FindInfoList, ReadCommentChunk, Close, and then checked to fail once closed, never opened,
 * or opened on a folder.
 */
#include "wave/WaveReader.h"

#include <gtest/gtest.h>

#include "support/RiffBuilder.h"
#include "support/TempDir.h"
#include "wave/ByteSources.h"

namespace spotcard::wave {
namespace {

using testing::Audio;
using testing::Chunk;
using RiffChunk = wave::Chunk;
using testing::ChunkHeader;
using testing::FmtChunk;
using testing::Le32;
using testing::List;
using testing::Riff;
using testing::Rf64;
using testing::Rf64Data;
using testing::Rf64Wave;
using testing::Wave;

// Wraps the bytes in a MemorySource so every table case goes through the same ReadComment call as
// the reader of the program.
std::optional<std::string> Comment(const std::string& bytes) {
  return ReadComment(MemorySource(bytes));
}

TEST(ReadComment, FindsTheCommentThisProgramReads) {
  const std::string front = List("INFO", Chunk("ICMT", "front"));
  const std::string behind = List("INFO", Chunk("ICMT", "behind"));
  const std::string data = Chunk("data", Audio(8));
  const struct {
    const char* name;
    std::string bytes;
    // std::nullopt means no comment was found, which is not the same as an empty comment: the
    // "empty comment" case expects "".
    std::optional<std::string> comment;
  } kCases[] = {
      {"behind the data", Wave(8, behind), "behind"},
      {"in front of the data", Riff(FmtChunk() + front + data), "front"},
      {"behind wins over front", Riff(FmtChunk() + front + data + behind), "behind"},
      {"front list without comment",
       Riff(FmtChunk() + List("INFO", Chunk("INAM", "t")) + data + behind), "behind"},
      {"behind list without comment",
       Riff(FmtChunk() + front + data + List("INFO", Chunk("INAM", "t"))), "front"},
      {"first of two lists behind",
       Wave(8, List("INFO", Chunk("ICMT", "one")) + List("INFO", Chunk("ICMT", "two"))), "one"},
      {"other list types passed over",
       Wave(8, List("adtl", Chunk("ICMT", "no")) + behind), "behind"},
      {"no INFO list", Wave(8), std::nullopt},
      {"INFO list without ICMT", Wave(8, List("INFO", Chunk("INAM", "t"))), std::nullopt},
      {"case matters: info", Wave(8, List("info", Chunk("ICMT", "x"))), std::nullopt},
      {"case matters: icmt", Wave(8, List("INFO", Chunk("icmt", "x"))), std::nullopt},
      {"not a WAVE form", Riff(FmtChunk() + data + behind, "AVI "), std::nullopt},
      {"not RIFF", "RIFX" + Wave(8, behind).substr(4), std::nullopt},
      {"odd size read exactly", Wave(8, List("INFO", Chunk("ICMT", "odd") + Chunk("INAM", "t"))),
       "odd"},
      {"empty comment", Wave(8, List("INFO", Chunk("ICMT", ""))), ""},
      {"RF64 behind the data", Rf64Wave(8, behind), "behind"},
      {"RF64 behind wins over front", Rf64(FmtChunk() + front + Rf64Data(7) + behind, 7),
       "behind"},
      {"RF64 chunk sized by the ds64 table",
       Rf64(FmtChunk() + ChunkHeader("JUNK", 0xFFFFFFFF) + "1234" + Rf64Data(8) + behind, 8,
            {{"JUNK", 4}}),
       "behind"},
      {"RF64 without ds64", "RF64" + Le32(0xFFFFFFFF) + "WAVE" + FmtChunk() + Rf64Data(8) + behind,
       std::nullopt},
  };
  // SCOPED_TRACE puts the case name into any failure message, since all cases share one EXPECT_EQ.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Comment(c.bytes), c.comment);
  }
}

// 5 KiB of text comes back whole, while a comment kMaxCommentSize + 2 bytes long yields no comment
// at all rather than a cut-down one.
TEST(ReadComment, LongCommentsAreReadWhole) {
  const std::string text(5 * 1024, 'x');
  EXPECT_EQ(Comment(Wave(8, List("INFO", Chunk("ICMT", text)))), text);
  const std::string huge(kMaxCommentSize + 2, 'y');
  EXPECT_EQ(Comment(Wave(8, List("INFO", Chunk("ICMT", huge)))), std::nullopt);
}

// Sizes that claim more than the file holds are read only as far as the file goes. For "comment
// cut short", "comment" is 7 bytes plus one pad byte; dropping the last 3 file bytes removes the
// pad and "nt", leaving "comme".
TEST(ReadComment, DamagedFilesNeverReadPastTheEnd) {
  const std::string good = Wave(8, List("INFO", Chunk("ICMT", "comment")));
  const struct {
    const char* name;
    std::string bytes;
    // "comment size past the end" expects four bytes, the three written and the zero byte that
    // follows them in the file, because the oversized ICMT is read to the end of the file.
    std::optional<std::string> comment;
  } kCases[] = {
      {"comment cut short", good.substr(0, good.size() - 3), "comme"},
      {"comment size past the end", Wave(8, List("INFO", ChunkHeader("ICMT", 4000) + "abc")),
       std::string("abc\0", 4)},
      {"list size past the end", Wave(8, ChunkHeader("LIST", 9999) + "INFO" + Chunk("ICMT", "x")),
       "x"},
      {"header cut short", good.substr(0, 10), std::nullopt},
      {"empty file", "", std::nullopt},
      {"data size past the end", Riff(FmtChunk() + ChunkHeader("data", 0x7FFFFFF0) + "ab"),
       std::nullopt},
      {"chunk size near 4 GiB", Riff(ChunkHeader("junk", 0xFFFFFFFF) + List("INFO", "")),
       std::nullopt},
      {"list shorter than its type", Wave(8, ChunkHeader("LIST", 2) + "IN"), std::nullopt},
  };
  // The chunk near 4 GiB and the 0x7FFFFFF0 data size must give no comment rather than a list
  // found by skipping to a wrapped or impossible offset.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Comment(c.bytes), c.comment);
  }
}

// Both the 7-byte data and the "abc" junk chunk lack their pad bytes, yet the INFO list after them
// is still expected to be found.
TEST(ReadComment, FindsChunksBehindAMissingPadByte) {
  // An odd-sized chunk written without its pad byte, as some tools do.
  const std::string bytes = Riff(FmtChunk() + Chunk("data", Audio(7), /*pad=*/false) +
                                 Chunk("junk", "abc", /*pad=*/false) +
                                 List("INFO", Chunk("ICMT", "found")));
  EXPECT_EQ(Comment(bytes), "found");
}

// FindInfoList reports the first INFO list, the one at 36 right behind fmt, which holds only INAM;
// ReadCommentChunk still returns "behind", the ICMT from the list behind the data.
TEST(WaveReader, ReadsAFileAndFindsItsFirstInfoList) {
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  const std::string data = Chunk("data", Audio(8));
  testing::WriteFile(path, Riff(FmtChunk() + List("INFO", Chunk("INAM", "t")) + data +
                                List("INFO", Chunk("ICMT", "behind"))));
  WaveReader reader;
  ASSERT_TRUE(reader.Open(path));
  wave::Chunk list;
  ASSERT_TRUE(reader.FindInfoList(list));
  EXPECT_EQ(list.offset, 36u);
  // "stale" checks that a successful read replaces the buffer rather than appending to it.
  std::string buffer = "stale";
  EXPECT_TRUE(reader.ReadCommentChunk("ICMT", buffer));
  EXPECT_EQ(buffer, "behind");
  EXPECT_TRUE(reader.Close());
  // After Close, reading fails instead of using the closed file.
  EXPECT_FALSE(reader.ReadCommentChunk("ICMT", buffer));

  // A reader whose Open failed refuses reads, and Close also reports false.
  WaveReader missing;
  EXPECT_FALSE(missing.Open(dir.File("missing.wav")));
  EXPECT_FALSE(missing.ReadCommentChunk("ICMT", buffer));
  EXPECT_FALSE(missing.Close());
  EXPECT_FALSE(missing.Open(dir.path().string()));  // a folder is not a file
}

}  // namespace
}  // namespace spotcard::wave
