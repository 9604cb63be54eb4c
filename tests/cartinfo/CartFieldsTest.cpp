/*
 * Checks the table of cart fields against the comment codec and the value checks. Each field's
 * value must survive an encode and decode on its own without moving any other field. The table's
 * tags, names and lines must be consistent and must match what lookup returns. Each value is
 * accepted or refused by its field's kind. A fixed clock stands behind every decode, so any values
 * derived from the time are the same on both sides of a comparison.
 */
#include "cartinfo/CartFields.h"

#include <gtest/gtest.h>

#include <set>

#include "cartinfo/CommentCodec.h"
#include "cartinfo/TagBlock.h"

namespace spotcard::cartinfo {
namespace {

// Always reports 2026-03-09 14:30:00, so the record written and the record read see the same
// moment.
class FixedClock final : public Clock {
 public:
  std::optional<DateTime> LocalNow() const override { return DateTime{2026, 3, 9, 14, 30, 0}; }
};

// A value of the field's kind that no default and no other field holds.
std::string DistinctValue(const CartField& field, int index) {
  // Dates and times are built from the index so that fields get different values. For example,
  // index 3 gives "04/13/2024" for a date and "13:43:03" for a time. Counts run downward from
  // -1000.
  switch (field.kind) {
    case FieldKind::Date:
      return "0" + std::to_string(1 + index % 9) + "/1" + std::to_string(index % 10) + "/2024";
    case FieldKind::Time:
      return "1" + std::to_string(index % 10) + ":4" + std::to_string(index % 10) + ":0" +
             std::to_string(index % 10);
    case FieldKind::Count:
      return std::to_string(-1000 - index);
    case FieldKind::Text:
      break;
  }
  // Text fields fall out of the switch and get a value built from the field's name and the index.
  return std::string(field.name) + " value " + std::to_string(index);
}

TEST(CartFields, EveryFieldSurvivesEncodeAndDecodeAlone) {
  int index = 0;
  for (const CartField& field : kCartFields) {
    SCOPED_TRACE(std::string(field.name));
    const std::string value = DistinctValue(field, index++);
    // ASSERT ends the loop if a generated value fails the kind check, since its round trip would
    // then prove nothing.
    ASSERT_EQ(CheckFieldText(field, value), std::nullopt);
    CartInfo written;
    // Decoding no comment fills written with the defaults, so only the one field set next differs
    // from them.
    DecodeComment(std::nullopt, written, FixedClock());  // the defaults
    SetFieldText(written, field, value);
    CartInfo read;
    DecodeComment(EncodeComment(written), read, FixedClock());
    EXPECT_EQ(FieldText(read, field), value);
    // Comparing whole records catches a field whose value lands in another field's place.
    EXPECT_EQ(read, written);  // and no other field moved
  }
}

// A set of kTagLineCount distinct lines whose smallest is 1 and largest is kTagLineCount holds
// every line from 1 to kTagLineCount with none missing.
TEST(CartFields, TheTableDescribesTheStoredLinesExactly) {
  std::set<std::string_view> names;
  std::set<int> lines;
  for (const CartField& field : kCartFields) {
    names.insert(field.name);
    lines.insert(field.line);
    EXPECT_EQ(field.tag.size(), 8u);
    // Exactly the count fields lack a text pointer.
    EXPECT_EQ(field.text == nullptr, field.kind == FieldKind::Count) << field.name;
    EXPECT_EQ(FindCartField(field.name), &field);
  }
  EXPECT_EQ(names.size(), kCartFields.size());
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(kTagLineCount));
  EXPECT_EQ(*lines.begin(), 1);
  EXPECT_EQ(*lines.rbegin(), kTagLineCount);
  // Names match exactly: "description" is found elsewhere in these tests, but its capitalised form
  // is not.
  EXPECT_EQ(FindCartField("Description"), nullptr);
}

// timesPlayed takes the whole signed 32-bit range with an optional sign. It refuses 2147483648
// (one past the maximum), trailing text, the empty string and a sign alone.
TEST(CartFields, ValuesAreCheckedByKind) {
  const struct {
    const char* field;
    const char* text;
    bool ok;
  } kCases[] = {
      {"description", "anything, at all\r\n", true},
      {"startDate", "07/04/2016", true},
      {"startDate", "7/4/2016", false},
      {"stopDate", "02/29/2024", true},
      {"stopDate", "02/29/2023", false},
      {"stopDate", "2016-07-04", false},
      {"startTime", "23:59:59", true},
      {"startTime", "24:00:00", false},
      {"stopTime", "6:00:00", false},
      {"timesPlayed", "-2147483648", true},
      {"timesPlayed", "+7", true},
      {"timesPlayed", "2147483648", false},
      {"timesPlayed", "12abc", false},
      {"timesPlayed", "", false},
      {"timesPlayed", "+", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.field) + "=" + c.text);
    // The check returns a message only on failure, so having no value means the text is accepted.
    EXPECT_EQ(!CheckFieldText(*FindCartField(c.field), c.text).has_value(), c.ok);
  }
}

}  // namespace
}  // namespace spotcard::cartinfo
