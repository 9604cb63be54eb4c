/*
 * Checks that Inspect walks a RIFF, RF64 or RIFX byte stream and reports warnings, whether the
 * file can be saved, a map of its chunks, the data chunk, the ICMT comment and any ds64 sizes.
 * Inputs are built in memory with the RiffBuilder helpers and read through MemorySource.
 */
#include "wave/Inspection.h"

#include <gtest/gtest.h>

#include "support/RiffBuilder.h"
#include "wave/ByteSources.h"

namespace spotcard::wave {
namespace {

using testing::Audio;
using testing::Chunk;
using testing::ChunkHeader;
using testing::FmtChunk;
using testing::Le32;
using testing::List;
using testing::Riff;
using testing::Rf64;
using testing::Rf64Data;
using testing::Rf64Wave;
using testing::Wave;

TEST(Inspect, WarnsAboutWhatAnEngineerNeedsToKnow) {
  const std::string data = Chunk("data", Audio(16));
  const std::string front = List("INFO", Chunk("ICMT", "recorder"));
  const std::string behind = List("INFO", Chunk("ICMT", "ours"));
  // A case passes when any one warning contains the given text, so other warnings may appear too.
  // Saveability does not follow from the warning alone: the same "beyond the RIFF size" warning
  // comes with saveable false when the extra bytes directly follow the audio, and true when a
  // chunk lies between the audio and those bytes.
  const struct {
    const char* name;
    std::string bytes;
    std::string warning;  // a part of one warning; empty: none at all
    bool saveable;
  } kCases[] = {
      {"clean", Wave(16, behind), "", true},
      {"cut copy", Riff(FmtChunk() + ChunkHeader("data", 4000) + Audio(100)),
       "the audio data at 0x24 reaches past the end of the file (3900 bytes missing)", false},
      {"chunk in front past the end", Riff(FmtChunk() + ChunkHeader("JUNK", 9000) + data),
       "the 'JUNK' chunk at 0x24 reaches past the end", false},
      {"missing pad byte", Riff(FmtChunk() + Chunk("data", Audio(7), false) + behind),
       "has an odd size and no pad byte", true},
      {"non-zero pad byte", Riff(FmtChunk() + "data" + Le32(7) + Audio(7) + "x" + behind),
       "is not zero", true},
      {"two comments", Riff(FmtChunk() + front + data + behind),
       "2 ICMT comments: Spotcard reads the one at 0x64, a reader of the first INFO list only "
       "sees the one at 0x30",
       true},
      {"comment only in a later list",
       Riff(FmtChunk() + List("INFO", Chunk("INAM", "t")) + data + behind),
       "is not in the first INFO list", true},
      {"audio the header never counted", Wave(16) + "extra", "5 bytes lie beyond the RIFF size",
       false},
      {"bytes beyond a chunk behind the audio", Wave(16, behind) + "extra",
       "5 bytes lie beyond the RIFF size", true},
      {"an INFO list right beyond the RIFF size", Wave(16) + List("INFO", Chunk("ICMT", "old")),
       "an INFO list starts right where the RIFF size ends", true},
      {"RF64", Rf64Wave(16, behind), "", true},
      {"RF64 without ds64", "RF64" + Wave(16).substr(4), "without a ds64 chunk", false},
      {"RF64 ds64 not filled in", Rf64(FmtChunk() + Rf64Data(16), 0, {}, 0), "not filled in",
       false},
      {"RF64 data size disagrees", Rf64(FmtChunk() + Chunk("data", Audio(16)), 8),
       "the data chunk declares 16 bytes, its ds64 8", false},
      {"RIFX", "RIFX" + Wave(16).substr(4), "big-endian RIFX", false},
      {"other RIFF form", Riff(FmtChunk(), "AVI "), "form 'AVI ', not WAVE", false},
      {"no data", Riff(FmtChunk()), "no data chunk", false},
      {"too short", "RIFF", "shorter than a RIFF header", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Inspection report = Inspect(MemorySource(c.bytes));
    EXPECT_EQ(report.saveable(), c.saveable);
    if (c.warning.empty()) {
      // gtest streams the message only when the expectation fails, so front() is never called on
      // an empty list.
      EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
      continue;
    }
    bool found = false;
    // Any warning containing the text counts as a match, wherever it sits in the list.
    for (const std::string& warning : report.warnings)
      found = found || warning.find(c.warning) != std::string::npos;
    EXPECT_TRUE(found) << (report.warnings.empty() ? "no warnings" : report.warnings.front());
  }
}

TEST(Inspect, MapsTheChunksAndTheComment) {
  const Inspection report =
      Inspect(MemorySource(Wave(16, List("INFO", Chunk("ICMT", "ours")))));
  ASSERT_EQ(report.chunks.size(), 3u);
  // The three chunks are fmt, data and the INFO list. The data chunk starts at 36, after the
  // 12-byte RIFF header and the fmt chunk.
  EXPECT_EQ(report.chunks[1].offset, 36u);
  ASSERT_TRUE(report.data && report.comment);
  // 36 for the data chunk's offset, plus its 8-byte header, plus 16 audio bytes gives 60.
  EXPECT_EQ(report.data->dataEnd(), 60u);
  EXPECT_TRUE(report.comment->behindData);
  EXPECT_EQ(report.commentCount, 1);
  EXPECT_FALSE(report.ds64);
}

TEST(Inspect, ShowsTheDs64SizesOfAnRf64File) {
  const std::string bytes = Rf64Wave(16, List("INFO", Chunk("ICMT", "ours")), {{"bext", 602}});
  const Inspection report = Inspect(MemorySource(bytes));
  ASSERT_TRUE(report.ds64);
  // Like a RIFF size, riffSize counts every byte after the 8-byte RF64 header.
  EXPECT_EQ(report.ds64->riffSize, bytes.size() - 8);
  EXPECT_EQ(report.ds64->dataSize, 16u);
  ASSERT_EQ(report.ds64->table.size(), 1u);
  EXPECT_EQ(report.ds64->table[0].size, 602u);
  ASSERT_TRUE(report.data && report.comment);
  // The data chunk's own size field holds 0xFFFFFFFF, while length reports the 16 bytes given in
  // ds64.
  EXPECT_EQ(report.data->size, 0xFFFFFFFFu);
  EXPECT_EQ(report.data->length, 16u);
  EXPECT_TRUE(report.comment->behindData);
}

}  // namespace
}  // namespace spotcard::wave
