/*
 * Tests building and parsing the tag block: CRLF-ended KELO lines between KELOBEGN and KELOENDL,
 * followed by NULs. Building rewrites commas and line breaks. Parsing trims values and, on
 * malformed input, yields the particular missing or stray pairs that its fixed-width scan gives,
 * which these cases pin down.
 */
#include "cartinfo/TagBlock.h"

#include <gtest/gtest.h>

#include "support/CartPrinters.h"
#include "support/ExampleRecord.h"

namespace spotcard::cartinfo {
namespace {

// Ends each line with CRLF but adds no markers, so each case places its own.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) (text += line) += "\r\n";
  return text;
}

using testing::ExampleRecord;

// Here the lines are followed by one NUL, 344 bytes in all, while the empty record below ends with
// two.
TEST(BuildTagBlock, ExampleRecordGivesItsExactBytes) {
  const std::string expected =
      Lines({"KELOBEGN", "KELODESC:Summer Song- live", "KELOOUTC:fade", "KELOLPLD:",
             "KELOTPLD:3", "KELOSAVD:", "KELOCATG:ROCK", "KELOSTAT:", "KELOARST:",
             "KELOSTRT:07/04/2016 00:00:00", "KELOSTOP:12/30/2031 23:59:59", "KELOINTM:",
             "KELOOTTM:", "KELOINFD:None", "KELOOTFD:None", "KELOCDAT:", "KELOMDAT:",
             "KELOISCI:", "KELOTAG1:line one<BR>line two", "KELOALBM:", "KELOYEAR:",
             "KELOISRC:", "KELOENDL"}) +
      std::string(1, '\0');
  const std::string block = BuildTagBlock(ExampleRecord());
  EXPECT_EQ(block.size(), 344u);
  EXPECT_EQ(block, expected);
}

// An empty record still writes timesPlayed as 0 and start and stop as a single space.
TEST(BuildTagBlock, EmptyRecordIs256BytesWithTwoNuls) {
  const std::string block = BuildTagBlock(CartInfo{});
  ASSERT_EQ(block.size(), 256u);
  EXPECT_EQ(block.substr(254), std::string(2, '\0'));
  EXPECT_NE(block.find("KELOTPLD:0\r\n"), std::string::npos);
  EXPECT_NE(block.find("KELOSTRT: \r\n"), std::string::npos);
  EXPECT_NE(block.find("KELOSTOP: \r\n"), std::string::npos);
}

// Each CR, each LF and each CRLF pair becomes one <BR>, so "\n\r" gives two but "\r\n\r\n" also
// gives two. An existing <BR> is kept.
TEST(AppendTagLine, RewritesLineBreaksAndCommas) {
  const struct {
    std::string value;
    std::string written;
  } kCases[] = {
      {"a,b\r\nc", "a-b<BR>c"},
      {"\n\r", "<BR><BR>"},
      {"\r\n\r\n", "<BR><BR>"},
      {"x\ry\nz", "x<BR>y<BR>z"},
      {"keeps <BR> as it is", "keeps <BR> as it is"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    std::string block;
    AppendTagLine(block, "KELODESC:", c.value);
    EXPECT_EQ(block, "KELODESC:" + c.written + "\r\n");
  }
}

// Markers are not pairs, so 21 come back in the order written. Cutting at the first NUL keeps the
// padding out of the parse.
TEST(ParseTagBlock, ReadsBackWhatWasWrittenTrimmed) {
  CartInfo info = ExampleRecord();
  info.artist = "  padded  ";
  const std::string block = BuildTagBlock(info);
  const std::vector<TagPair> pairs = ParseTagBlock(block.substr(0, block.find('\0')));
  ASSERT_EQ(pairs.size(), 21u);
  EXPECT_EQ(pairs[0], (TagPair{"KELODESC", "Summer Song- live"}));
  EXPECT_EQ(pairs[7], (TagPair{"KELOARST", "padded"}));
  EXPECT_EQ(pairs[8], (TagPair{"KELOSTRT", "07/04/2016 00:00:00"}));
  EXPECT_EQ(pairs[20], (TagPair{"KELOISRC", ""}));
}

// Traced from these cases: a line is an 8-byte tag, one skipped byte, then a value running to the
// next CR, and the next line starts two bytes after that CR. A CR at the line's start gives an
// empty value and a tag made of CRLF plus "KELODE".
TEST(ParseTagBlock, MalformedTextGivesFewerOrStrayPairs) {
  using Pairs = std::vector<TagPair>;
  const struct {
    const char* name;
    std::string text;
    Pairs pairs;
  } kCases[] = {
      {"markers only", Lines({"KELOBEGN", "KELOENDL"}), {}},
      {"no end marker", Lines({"KELOBEGN", "KELODESC:x"}), {}},
      {"end before begin", Lines({"KELOENDL", "KELOBEGN", "KELODESC:x"}), {}},
      {"spaces trimmed", Lines({"KELOBEGN", "KELODESC:  Hello  ", "KELOENDL"}),
       {{"KELODESC", "Hello"}}},
      {"colon not checked", Lines({"KELOBEGN", "KELODESCxWorld", "KELOENDL"}),
       {{"KELODESC", "World"}}},
      {"no colon no value", Lines({"KELOBEGN", "KELODESC", "KELOENDL"}), {{"KELODESC", ""}}},
      {"empty line is a stray pair", Lines({"KELOBEGN", "", "KELODESC:a", "KELOENDL"}),
       {{"\r\nKELODE", ""}, {"KELODESC", "a"}}},
      {"repeated tags in order", Lines({"KELOBEGN", "KELODESC:a", "KELODESC:b", "KELOENDL"}),
       {{"KELODESC", "a"}, {"KELODESC", "b"}}},
      {"no begin marker", "123456789KELODESC:x\r\nKELOENDL\r\n", {{"KELODESC", "x"}}},
      {"CR without LF eats a byte", "KELOBEGN\r\nKELODESC:a\rKELOOUTC:b\r\nKELOENDL\r\n",
       {{"KELODESC", "a"}, {"ELOOUTC:", ""}}},
  };
  // Without KELOBEGN the body starts nine bytes into the text, which is why nine filler digits
  // precede the tag in that case.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseTagBlock(c.text), c.pairs);
  }
}

// The body stops at the first KELOENDL after the begin marker, even inside a value, so the later
// KELOOUTC line is never reached.
TEST(ParseTagBlock, EndMarkerInsideAValueEndsTheBody) {
  const std::vector<TagPair> pairs =
      ParseTagBlock(Lines({"KELOBEGN", "KELODESC:ab KELOENDL", "KELOOUTC:c", "KELOENDL"}));
  // The body is "KELODESC:ab" without a CR: one byte is dropped per pass.
  ASSERT_EQ(pairs.size(), 11u);
  EXPECT_EQ(pairs[0], (TagPair{"KELODESC", ""}));
  for (const TagPair& pair : pairs) EXPECT_NE(pair.tag, "KELOOUTC");
}

// Only the count is bounded, which shows that the scan ends on a body with no CR at all.
TEST(ParseTagBlock, LinesEndingInLfAloneNeverLoop) {
  const std::string text = "KELOBEGN\nKELODESC:a\nKELOOUTC:b\nKELOENDL\n";
  const std::vector<TagPair> pairs = ParseTagBlock(text);
  // One pass per byte of the body at most, each with an empty value.
  EXPECT_LE(pairs.size(), text.size());
  for (const TagPair& pair : pairs) EXPECT_EQ(pair.value, "");
}

}  // namespace
}  // namespace spotcard::cartinfo
