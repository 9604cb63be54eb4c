#include "cartinfo/TextEncoding.h"

#include <gtest/gtest.h>

#include "cartinfo/TagBlock.h"
#include "support/CartPrinters.h"

namespace spotcard::cartinfo {
namespace {

// A double-byte encoding in the manner of the East Asian code pages: a byte
// from 0x81 on starts a two-byte character whose second byte may be ASCII.
std::size_t DoubleByteWidth(const char* text, std::size_t left) {
  return static_cast<unsigned char>(text[0]) >= 0x81 && left >= 2 ? 2 : 1;
}
const TextEncoding kDoubleByte{&DoubleByteWidth};

TEST(TextEncoding, MatchesNeverStartOnATrailingByte) {
  const std::string text = "\x81K,K";  // the first K is the second byte of a character
  EXPECT_EQ(FindText(text, "K", 0, ByteEncoding()), 1u);
  EXPECT_EQ(FindText(text, "K", 0, kDoubleByte), 3u);
  EXPECT_EQ(ReplaceAll("\x81,a,", ",", "-", kDoubleByte), "\x81,a-");
}

TEST(TextEncoding, EndMarkerInsideADoubleByteCharacterIsNotTheEnd) {
  const std::string text =
      "KELOBEGN\r\nKELODESC:\x81KELOENDL\r\nKELOOUTC:b\r\nKELOENDL\r\n";
  const std::vector<TagPair> bytes = ParseTagBlock(text, ByteEncoding());
  const std::vector<TagPair> chars = ParseTagBlock(text, kDoubleByte);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].value, "\x81KELOENDL");
  EXPECT_EQ(chars[1], (TagPair{"KELOOUTC", "b"}));
  // A byte search ends the body inside the value, so the next line is lost.
  for (const TagPair& pair : bytes) EXPECT_NE(pair.tag, "KELOOUTC");
}

TEST(TextEncoding, TrimsOnlyAsciiWhiteSpace) {
  EXPECT_EQ(TrimWhiteSpace(" \t\r\n\v\fx y\xa0 "), "x y\xa0");
}

}  // namespace
}  // namespace spotcard::cartinfo
