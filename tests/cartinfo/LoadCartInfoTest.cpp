/*
 * Tests loading the cart record from the ICMT comment inside a WAV file's INFO list. Each case
 * writes a file into a temporary directory and loads it with a clock fixed at 2026-03-09 14:30:00.
 * Text fields of the record passed in are reset and then set from the comment's lines, while
 * timesPlayed keeps its earlier value unless a line gives one. Start and stop moments the comment
 * does not give come from the clock or from a fixed stop.
 */
#include "cartinfo/LoadCartInfo.h"

#include <gtest/gtest.h>

#include <climits>

#include "cartinfo/TagBlock.h"
#include "support/RiffBuilder.h"
#include "support/CartPrinters.h"
#include "support/FixedClock.h"
#include "support/TempDir.h"

namespace spotcard::cartinfo {
namespace {

using testing::Chunk;
using testing::List;
using testing::FixedClock;
using testing::Wave;

// The start date defaults to this day at midnight.
const FixedClock kToday(DateTime{2026, 3, 9, 14, 30, 0});

// The record a load gives when no cart lines apply: start today at midnight, stop 12/30/2031
// 23:59:59, everything else as in a default-constructed CartInfo.
CartInfo Defaults() {
  CartInfo info;
  info.startDate = "03/09/2026";
  info.startTime = "00:00:00";
  info.stopDate = "12/30/2031";
  info.stopTime = "23:59:59";
  return info;
}

// Starts from stale text and a chosen timesPlayed, so the result shows which fields the load
// replaced and which it kept.
CartInfo Applied(const std::string& body, std::int32_t timesPlayedBefore = 0) {
  CartInfo info;
  info.timesPlayed = timesPlayedBefore;
  info.description = "left from before";
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  testing::WriteFile(path, Wave(16, List("INFO", Chunk("ICMT", body))));
  // commentFound must be true, since the file always carries an ICMT chunk.
  EXPECT_TRUE(LoadCartInfo(path, info, kToday).commentFound);
  return info;
}

// Wraps the lines in the begin and end markers, each ended by CRLF.
std::string Block(std::initializer_list<std::string_view> lines) {
  std::string text = "KELOBEGN\r\n";
  for (std::string_view line : lines) (text += line) += "\r\n";
  return text + "KELOENDL\r\n";
}

// With no cart lines the stale description is cleared and the defaults come back. commentFound
// only says whether an ICMT chunk was read; it is false for a file that is not a WAVE at all.
TEST(LoadCartInfo, FilesWithoutCartInformationGiveTheDefaults) {
  const testing::TempDir dir;
  const struct {
    const char* name;
    std::string bytes;
    bool commentFound;
  } kCases[] = {
      {"no comment", Wave(16), false},
      {"markers only", Wave(16, List("INFO", Chunk("ICMT", Block({})))), true},
      {"comment without a block", Wave(16, List("INFO", Chunk("ICMT", "recorded live"))), true},
      {"not a wave file", "plain text", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("f.wav");
    testing::WriteFile(path, c.bytes);
    CartInfo info;
    info.description = "old";
    EXPECT_EQ(LoadCartInfo(path, info, kToday).commentFound, c.commentFound);
    EXPECT_EQ(info, Defaults());
  }
  CartInfo info;
  // A missing file reports that it was not opened, and the record is still reset to the defaults.
  const LoadOutcome missing = LoadCartInfo(dir.File("missing.wav"), info, kToday);
  EXPECT_FALSE(missing.opened);
  EXPECT_EQ(info, Defaults());
}

// Every field with non-default text round-trips. The block is cut at its first NUL, where the
// padding BuildTagBlock adds begins.
TEST(LoadCartInfo, RoundTripsWhatWasWritten) {
  CartInfo written;
  written.description = "Summer Song";
  written.outcue = "fade";
  written.lastPlayed = "03/01/2026";
  written.timesPlayed = 12;
  written.savedBy = "JS";
  written.category = "ROCK";
  written.status = "Active";
  written.artist = "The Band";
  written.startDate = "07/04/2016";
  written.startTime = "06:30:00";
  written.stopDate = "01/31/2027";
  written.stopTime = "18:00:00";
  written.introTime = "3.25";
  written.outroTime = "1.5";
  written.introFade = "Fade up";
  written.outroFade = "EOM";
  written.album = "Live";
  written.year = "2016";
  written.isrc = "USRC17607839";
  written.iscii = "x";
  written.tag1 = "one";
  written.createdDate = "created";
  written.modifiedDate = "modified";
  const std::string block = BuildTagBlock(written);
  EXPECT_EQ(Applied(block.substr(0, block.find('\0'))), written);
}

// Writing turns commas into dashes and line breaks into <BR>, and reading trims outer spaces, so "
// a, b " comes back as "a- b".
TEST(LoadCartInfo, WritingRewritesAndReadingTrims) {
  CartInfo written = Defaults();
  written.description = " a, b ";
  written.tag1 = "one\r\ntwo";
  const std::string block = BuildTagBlock(written);
  CartInfo expected = Defaults();
  expected.description = "a- b";
  expected.tag1 = "one<BR>two";
  EXPECT_EQ(Applied(block), expected);  // the comment's NUL ends the text
}

// A missing or empty start line gives today at midnight. A stop line that is present but
// unparsable gives today at midnight instead of the 2031 default. A date without a time gets
// 00:00:00.
TEST(LoadCartInfo, StartAndStopPassThroughTheDateParser) {
  const struct {
    std::string line;
    std::string startDate, startTime, stopDate, stopTime;
  } kCases[] = {
      {"KELOSTRT:7/4/2016 6:30", "07/04/2016", "06:30:00", "12/30/2031", "23:59:59"},
      {"KELOSTRT:", "03/09/2026", "00:00:00", "12/30/2031", "23:59:59"},
      {"KELOSTOP:not a date", "03/09/2026", "00:00:00", "03/09/2026", "00:00:00"},
      {"KELOSTOP:02/30/2020 10:00:00", "03/09/2026", "00:00:00", "03/09/2026", "00:00:00"},
      {"KELOSTOP:05/06/2027", "03/09/2026", "00:00:00", "05/06/2027", "00:00:00"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    const CartInfo info = Applied(Block({c.line}));
    EXPECT_EQ(info.startDate, c.startDate);
    EXPECT_EQ(info.startTime, c.startTime);
    EXPECT_EQ(info.stopDate, c.stopDate);
    EXPECT_EQ(info.stopTime, c.stopTime);
  }
}

// Reads an optional sign and digits after leading space and ignores the rest. Values out of range
// stop at INT_MIN or INT_MAX instead of wrapping. Each case starts from 5, so the 0 from "abc" is
// seen to be written.
TEST(LoadCartInfo, TimesPlayedReadsLikeAtoiAndSaturates) {
  const struct {
    std::string value;
    std::int32_t timesPlayed;
  } kCases[] = {
      {"12", 12},     {"  12abc", 12},          {"-4", -4},
      {"abc", 0},     {"+7", 7},                {"2147483647", INT_MAX},
      {"2147483648", INT_MAX}, {"99999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN}, {"-99999999999999999999", INT_MIN},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Applied(Block({"KELOTPLD:" + c.value}), 5).timesPlayed, c.timesPlayed);
    EXPECT_EQ(ParseTimesPlayed(c.value), c.timesPlayed);
  }
  EXPECT_EQ(Applied(Block({"KELODESC:x"}), 5).timesPlayed, 5);  // no line: unchanged
}

// Tags match case-sensitively, so "kelodesc" is skipped like an unknown tag. Of the two KELODESC
// lines, the later one sets the value.
TEST(LoadCartInfo, LaterLinesWinAndUnknownTagsAreSkipped) {
  const CartInfo info =
      Applied(Block({"KELODESC:first", "kelodesc:lower", "KELOXXXX:x", "KELODESC:second"}));
  EXPECT_EQ(info.description, "second");
}

// When the clock gives no time, the start date gets the text "Invalid DateTime" instead of a date.
TEST(LoadCartInfo, AClockThatFailsGivesInvalidDateTime) {
  const FixedClock broken(std::nullopt);
  const testing::TempDir dir;
  const std::string path = dir.File("f.wav");
  testing::WriteFile(path, Wave(16));
  CartInfo info;
  (void)LoadCartInfo(path, info, broken);
  EXPECT_EQ(info.startDate, "Invalid DateTime");
}

}  // namespace
}  // namespace spotcard::cartinfo
