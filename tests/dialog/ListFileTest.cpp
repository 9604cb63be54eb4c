#include "dialog/ListFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spotcard::dialog {
namespace {

using Names = std::vector<std::string>;

TEST(ListFile, PlacesEachNameAtItsLetter) {
  const std::string kLong79 = "A " + std::string(77, 'x');  // exactly one line
  const struct {
    const char* what;
    std::string file;
    Names names;
  } kCases[] = {
      {"letters in order give file order", "A Current Hits\r\nb Recurrents\r\nC1 Gold\r\nD Station Promos\r\n",
       {"Current Hits", "Recurrents", "Gold", "Station Promos"}},
      {"LF alone ends a line", "A x\nB y\n", {"x", "y"}},
      {"first line beyond the list is refused", "B x\r\nA y\r\n", {"y"}},
      {"a gap refuses every later line", "A x\r\nC z\r\nD w\r\nB y\r\n", {"x", "y"}},
      {"a repeated letter goes in front", "A x\r\nA y\r\n", {"y", "x"}},
      {"insertion moves later entries down", "A a\r\nB b\r\nC c\r\nB new\r\n", {"a", "new", "b", "c"}},
      {"Z, digits, signs and non-ASCII add nothing", "A x\r\nZ z\r\n1 one\r\n+ plus\r\n\xc3\x84 umlaut\r\n", {"x"}},
      {"only the first character of the field counts", "Ads Commercials\r\n", {"Commercials"}},
      {"blanks in front of the letter are skipped", "   A x\r\n", {"x"}},
      {"a letter alone adds nothing", "A\r\nA \r\n\r\n   \r\n", {}},
      {"blanks after the first make the name", "A   \r\n", {"  "}},
      {"two blanks: the name begins with one", "A  x y \r\n", {" x y "}},
      {"a tab belongs to the first field", "A\tx\r\nA\tx y\r\n", {"y"}},
      {"the name ends at a lone CR", "A x\ry\r\n", {"x"}},
      {"CR right behind the blank is skipped", "A \rx\r\n", {"x"}},
      {"the last line needs no line end", "A x\r\nB y", {"x", "y"}},
      {"a NUL ends what the line holds", std::string("A x\0yz\r\nB w\r\n", 13), {"x", "w"}},
      {"a line of 79 characters is one line", kLong79 + "\r\nB y\r\n", {std::string(77, 'x'), "y"}},
      {"an empty file", "", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParseListFile(c.file), c.names);
  }
}

TEST(ListFile, LongLinesAreReadInPiecesOf79) {
  // 79 bytes, then the rest of the line is a line of its own: "B tail".
  const std::string first = "A " + std::string(77, 'x');
  EXPECT_EQ(ParseListFile(first + "B tail\r\n"), (Names{std::string(77, 'x'), "tail"}));
  // The piece after 79 bytes is only the LF: nothing more.
  EXPECT_EQ(ParseListFile(first + "\nB y\n"), (Names{std::string(77, 'x'), "y"}));
  // A line of 80 bytes before its LF: the 80th byte starts a line of its
  // own, here a lone "x" that adds nothing.
  EXPECT_EQ(ParseListFile("A " + std::string(78, 'x') + "\n"), (Names{std::string(77, 'x')}));
}

TEST(ListFile, PositionsStopAtY) {
  std::string file;
  for (char letter = 'A'; letter <= 'Z'; ++letter) file += std::string(1, letter) + " n" + letter + "\n";
  const Names names = ParseListFile(file);
  ASSERT_EQ(names.size(), 25u);
  EXPECT_EQ(names.front(), "nA");
  EXPECT_EQ(names.back(), "nY");
}

}  // namespace
}  // namespace spotcard::dialog
