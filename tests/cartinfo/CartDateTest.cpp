#include "cartinfo/CartDate.h"

#include <gtest/gtest.h>

namespace spotcard::cartinfo {
namespace {

TEST(ParseDateTime, AcceptsMonthFirstDatesThatExist) {
  const struct {
    std::string_view text;
    std::optional<DateTime> parsed;
  } kCases[] = {
      {"07/04/2016 13:05:09", DateTime{2016, 7, 4, 13, 5, 9}},
      {"12/30/2031", DateTime{2031, 12, 30, 0, 0, 0}},
      {"  12/30/2031 23:59:59  ", DateTime{2031, 12, 30, 23, 59, 59}},
      {"7/4/2016 9:05", DateTime{2016, 7, 4, 9, 5, 0}},  // short forms
      {"02/29/2020 00:00:00", DateTime{2020, 2, 29, 0, 0, 0}},
      {"02/29/2000", DateTime{2000, 2, 29, 0, 0, 0}},
      {"02/30/2020", std::nullopt},  // no such day
      {"02/29/2019", std::nullopt},
      {"02/29/1900", std::nullopt},
      {"13/01/2020", std::nullopt},
      {"00/10/2020", std::nullopt},
      {"04/31/2020", std::nullopt},
      {"01/01/2020 24:00:00", std::nullopt},  // time out of range
      {"01/01/2020 23:60:00", std::nullopt},
      {"01/01/2020 23:59:60", std::nullopt},
      {"01/01/0099", std::nullopt},  // before the first year a value can hold
      {"", std::nullopt},
      {" ", std::nullopt},  // what an empty date and time are written as
      {"07/04/2016x", std::nullopt},
      {"07/04/201613:05:09", std::nullopt},
      {"07/04/2016 13:05:09 PM", std::nullopt},  // no 13 o'clock in the afternoon
      {"07/04/216", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDateTime(c.text), c.parsed);
  }
}

// Values other playout systems and the stations' original platform write:
// loading must not turn them into today.
TEST(ParseDateTime, ReadsTheFormsOfOtherSystems) {
  const struct {
    std::string_view text;
    std::optional<DateTime> parsed;
  } kCases[] = {
      {"2030-12-31", DateTime{2030, 12, 31, 0, 0, 0}},
      {"2030-12-31 23:59:59", DateTime{2030, 12, 31, 23, 59, 59}},
      {"2030-12-31T06:30", DateTime{2030, 12, 31, 6, 30, 0}},
      {"2030/1/5 6:30:00", DateTime{2030, 1, 5, 6, 30, 0}},
      {"2030-02-30", std::nullopt},
      {"2030-12-31T", std::nullopt},
      {"12/31/2030T06:30", std::nullopt},  // "T" only after a year-first date
      {"2030-12/31", std::nullopt},
      {"07/04/16", DateTime{2016, 7, 4, 0, 0, 0}},  // the two-digit window
      {"7/4/29 1:00", DateTime{2029, 7, 4, 1, 0, 0}},
      {"7/4/30", DateTime{1930, 7, 4, 0, 0, 0}},
      {"12/31/99", DateTime{1999, 12, 31, 0, 0, 0}},
      {"07/04/2016 6:05 PM", DateTime{2016, 7, 4, 18, 5, 0}},
      {"07/04/2016 12:00:00 AM", DateTime{2016, 7, 4, 0, 0, 0}},
      {"07/04/2016 12:30:00pm", DateTime{2016, 7, 4, 12, 30, 0}},
      {"07/04/2016 0:30 AM", std::nullopt},
      {"07/04/2016 6:05 XM", std::nullopt},
      {"13:05:09", DateTime{1899, 12, 30, 13, 5, 9}},  // a time alone
      {"6:05 am", DateTime{1899, 12, 30, 6, 5, 0}},
      {"25:00", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDateTime(c.text), c.parsed);
  }
}

TEST(ParseDateTime, FormatsWithTwoDigitFieldsAndFourDigitYears) {
  const DateTime value{2016, 7, 4, 9, 5, 0};
  EXPECT_EQ(FormatDate(value), "07/04/2016");
  EXPECT_EQ(FormatTime(value), "09:05:00");
}

TEST(ValidText, ExactShapesOnly) {
  EXPECT_TRUE(IsValidDateText("07/04/2016"));
  EXPECT_FALSE(IsValidDateText("7/4/2016"));
  EXPECT_FALSE(IsValidDateText("02/30/2020"));
  EXPECT_TRUE(IsValidTimeText("23:59:59"));
  EXPECT_FALSE(IsValidTimeText("24:00:00"));
  EXPECT_FALSE(IsValidTimeText("9:00:00"));
}

}  // namespace
}  // namespace spotcard::cartinfo
