// The mask engine with its date and time fields, keystroke by keystroke on the
// model edit box. Each row: the box's text and selection, the keys, and the
// text, selection, shadow and number of beeps that follow.
#include "controls/MaskEdit.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "controls/DateEdit.h"
#include "controls/ModelEditBox.h"
#include "controls/TimeEdit.h"
#include "controls/VirtualKey.h"

namespace spotcard::controls {
namespace {

// One keystroke scenario: the box's starting state, the keys to play, and the text, selection,
// shadow and beep count expected after them.
struct Row {
  const char* name;
  const char* text;
  Selection sel;  // {anchor, caret} before the keys
  // Characters are typed; "\b" is Backspace; "{Del}", "{Ins}", "{Left}",
  // "{Right}", "{Home}" press keys; "{Sel a b}" selects as the mouse does.
  const char* keys;
  const char* wantText;
  Selection wantSel;
  const char* wantShadow;
  int wantBeeps;
};

void Play(CMaskEdit& engine, ModelEditBox& box, std::string_view keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != '{') {
      // The cast keeps bytes above 0x7F, such as 0xE9, in the range 0 to 255 instead of going
      // negative.
      engine.OnChar(static_cast<unsigned char>(keys[i]));
      continue;
    }
    const std::size_t close = keys.find('}', i);
    const std::string token(keys.substr(i + 1, close - i - 1));
    // Jump to the closing brace; the loop's ++i then steps past it.
    i = close;
    int a = 0, b = 0;
    if (std::sscanf(token.c_str(), "Sel %d %d", &a, &b) == 2) {
      // A selection goes straight to the box, bypassing the engine, as a mouse drag would.
      box.SetSel(a, b);
      continue;
    }
    VirtualKey key = VirtualKey::Other;
    if (token == "Del") key = VirtualKey::Delete;
    if (token == "Ins") key = VirtualKey::Insert;
    if (token == "Left") key = VirtualKey::Left;
    if (token == "Right") key = VirtualKey::Right;
    if (token == "Home") key = VirtualKey::Home;
    // ASSERT_NE returns from Play at once, so the row stops at an unknown key name.
    ASSERT_NE(key, VirtualKey::Other) << "unknown key " << token;
    engine.OnKeyDown(KeyCode(key));
  }
}

template <typename Engine>
void Check(std::span<const Row> rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a new engine and box, so no shadow or beep count carries over between rows.
    // The engine is attached before any key is played.
    Engine engine;
    ModelEditBox box(row.text, row.sel.start, row.sel.end);
    engine.Attach(&box);
    Play(engine, box, row.keys);
    EXPECT_EQ(box.Text(), row.wantText);
    EXPECT_EQ(box.GetSel(), row.wantSel);
    EXPECT_EQ(engine.Shadow(), row.wantShadow);
    EXPECT_EQ(box.BeepCount(), row.wantBeeps);
  }
}

TEST(DateEdit, TypingFillsTheFieldAndStepsOverSeparators) {
  // The shadow starts as 01/01/2000 and only typed positions change it. So typing 0704 over
  // 12/31/1999 shows 07/04/1999 while the shadow reads 07/04/2000. 02/31 is accepted because the
  // rules check each digit, not the calendar.
  const Row kRows[] = {
      {"digits from the left", "", {0, 0}, "07042017", "07/04/2017", {10, 10}, "07/04/2017", 0},
      {"a further digit beeps", "", {0, 0}, "070420179", "07/04/2017", {10, 10}, "07/04/2017", 1},
      {"overwrites a full field", "12/31/1999", {0, 0}, "0704", "07/04/1999", {6, 6}, "07/04/2000", 0},
      {"month 00, day 00", "", {0, 0}, "00000000", "00/00/0000", {10, 10}, "00/00/0000", 0},
      {"a day the month lacks", "", {0, 0}, "0231", "02/31/", {6, 6}, "02/31/2000", 0},
      {"a letter beeps", "07/04/2017", {0, 0}, "a", "07/04/2017", {0, 0}, "01/01/2000", 1},
      {"a separator typed by hand steps over and beeps", "07/04/2017", {2, 2}, "/", "07/04/2017", {3, 3},
       "01/01/2000", 1},
      {"a refused digit leaves the separator typed", "07 04/2017", {2, 2}, "5", "07/04/2017", {3, 3},
       "01/01/2000", 0},
  };
  Check<CDateEdit>(kRows);
}

TEST(DateEdit, RulesRefuseOutOfRangeDigitsSilently) {
  // An out-of-range digit is dropped without a beep. After month tens 1, a units 5 is refused,
  // giving "1 "; day tens 3 then units 2 is refused. Unlike hours, a later tens digit never
  // corrects the units: 03 then Home 1 leaves 13.
  const Row kRows[] = {
      {"month tens 2", "  /  /    ", {0, 0}, "2", "  /  /    ", {0, 0}, "01/01/2000", 0},
      {"month units 5 after 1", "  /  /    ", {0, 0}, "15", "1 /  /    ", {1, 1}, "11/01/2000", 0},
      {"month units 2 after 1", "  /  /    ", {0, 0}, "12", "12/  /    ", {3, 3}, "12/01/2000", 0},
      {"day tens 4", "  /  /    ", {3, 3}, "4", "  /  /    ", {3, 3}, "01/01/2000", 0},
      {"day units 2 after 3", "  /  /    ", {3, 3}, "32", "  /3 /    ", {4, 4}, "01/31/2000", 0},
      {"day units 1 after 3", "  /  /    ", {3, 3}, "31", "  /31/    ", {6, 6}, "01/31/2000", 0},
      {"every year", "07/04/    ", {6, 6}, "9999", "07/04/9999", {10, 10}, "01/01/9999", 0},
      {"month units not corrected by a later tens digit", "", {0, 0}, "03{Home}1", "13/", {1, 1},
       "13/01/2000", 0},
      {"day units not corrected by a later tens digit", "", {0, 0}, "0109{Left}{Left}{Left}3", "01/39/",
       {4, 4}, "01/39/2000", 0},
      // The engine has not seen the 1 that the form put there.
      {"text set from outside is not seen", "10/15/2016", {1, 1}, "5", "15/15/2016", {3, 3}, "05/01/2000", 0},
  };
  Check<CDateEdit>(kRows);
}

TEST(TimeEdit, RulesKeepHoursMinutesAndSecondsInRange) {
  // Times use the same 10-character shadow, colons included. 235959 gives 23:59:5900, and the last
  // two characters keep their starting zeros.
  const Row kRows[] = {
      {"digits from the left", "", {0, 0}, "235959", "23:59:59", {8, 8}, "23:59:5900", 0},
      {"typing at the end beeps", "12:34:56", {8, 8}, "1", "12:34:56", {8, 8}, "01/01/2000", 1},
      {"hour tens 3", "  :  :  ", {0, 0}, "3", "  :  :  ", {0, 0}, "01/01/2000", 0},
      {"hour units 4 after 2", "  :  :  ", {0, 0}, "24", "2 :  :  ", {1, 1}, "21/01/2000", 0},
      {"hour units 3 after 2", "  :  :  ", {0, 0}, "23", "23:  :  ", {3, 3}, "23:01/2000", 0},
      {"minute tens 6", "  :  :  ", {3, 3}, "6", "  :  :  ", {3, 3}, "01/01/2000", 0},
      {"minute 59", "  :  :  ", {3, 3}, "59", "  :59:  ", {6, 6}, "01/59:2000", 0},
      {"second tens 6", "  :  :  ", {6, 6}, "6", "  :  :  ", {6, 6}, "01/01/2000", 0},
      {"second tens 5", "  :  :  ", {6, 6}, "5", "  :  :5 ", {7, 7}, "01/01/5000", 0},
      {"a separator typed by hand", "19:30:00", {5, 5}, ":", "19:30:00", {6, 6}, "01/01:2000", 1},
  };
  Check<CTimeEdit>(kRows);
}

TEST(TimeEdit, TwoOverTheHourTensCorrectsATypedUnitsDigit) {
  // Typing 2 over the hour tens forces a typed units digit above 3 down to 3, so 19 becomes 23. A
  // units 2 is already in range and stays.
  const Row kRows[] = {
      {"19 then 2 gives 23", "  :  :  ", {0, 0}, "19{Home}2", "23:  :  ", {1, 1}, "23:01/2000", 0},
      {"12 then 2 needs no correction", "  :  :  ", {0, 0}, "12{Home}2", "22:  :  ", {1, 1}, "22:01/2000", 0},
      // The form's 9 was never typed here, so nothing corrects it.
      {"text set from outside is not seen", "19:30:00", {0, 0}, "2", "29:30:00", {1, 1}, "21/01/2000", 0},
  };
  Check<CTimeEdit>(kRows);
}

TEST(DateEdit, BackspaceAndDeleteLeaveSpaces) {
  // Backspace past the tenth shadow position beeps, as at 11 in "07/04/2017ab". Where only Delete
  // or Insert is pressed, the shadow stays empty. After a Backspace, even a refused one, it reads
  // 01/01/2000.
  const Row kRows[] = {
      {"backspace at the end", "07/04/2017", {10, 10}, "\b", "07/04/201 ", {9, 9}, "01/01/200 ", 0},
      {"backspace after a separator", "07/04/2017", {3, 3}, "\b", "07 04/2017", {2, 2}, "01 01/2000", 0},
      {"typing there puts the separator back", "07/04/2017", {3, 3}, "\b1", "07/14/2017", {4, 4},
       "01/11/2000", 0},
      {"backspace at 0 beeps", "07/04/2017", {0, 0}, "\b", "07/04/2017", {0, 0}, "01/01/2000", 1},
      {"backspace with a selection beeps", "07/04/2017", {3, 5}, "\b", "07/04/2017", {3, 5}, "01/01/2000", 1},
      {"backspace past the shadow beeps", "07/04/2017ab", {11, 11}, "\b", "07/04/2017ab", {11, 11},
       "01/01/2000", 1},
      {"delete before any character beeps", "07/04/2017", {0, 0}, "{Del}", "07/04/2017", {0, 0}, "", 1},
      {"delete after a character", "07/04/2017", {0, 0}, "0{Left}{Del}", " 7/04/2017", {0, 0}, " 1/01/2000",
       0},
      {"delete on a separator", "07/04/2017", {0, 0}, "0{Right}{Del}", "07 04/2017", {2, 2}, "01 01/2000", 0},
      {"delete at the end beeps", "", {0, 0}, "07042017{Del}", "07/04/2017", {10, 10}, "07/04/2017", 1},
      {"delete with a selection beeps", "07/04/2017", {0, 0}, "0{Sel 3 5}{Del}", "07/04/2017", {3, 5},
       "01/01/2000", 1},
      {"insert does nothing", "07/04/2017", {4, 4}, "{Ins}", "07/04/2017", {4, 4}, "", 0},
  };
  Check<CDateEdit>(kRows);
}

TEST(TimeEdit, DeleteJustPastTheEndBeeps) {
  const Row kRows[] = {
      {"delete at 8", "", {0, 0}, "123456{Del}", "12:34:56", {8, 8}, "12:34:5600", 1},
      {"delete at 7", "", {0, 0}, "123456{Left}{Del}", "12:34:5 ", {7, 7}, "12:34:5 00", 0},
  };
  Check<CTimeEdit>(kRows);
}

TEST(DateEdit, TypingOverASelectionOverwritesOnlyItsStart) {
  // Only the selection's lower end is typed over, whichever way it was dragged. A refused digit
  // still collapses the selection to that end.
  const Row kRows[] = {
      {"inside a part", "07/04/2017", {3, 8}, "1", "07/14/2017", {4, 4}, "01/11/2000", 0},
      {"starting on a separator", "07/04/2017", {2, 6}, "1", "07/14/2017", {4, 4}, "01/11/2000", 0},
      {"selected backwards", "07/04/2017", {8, 3}, "1", "07/14/2017", {4, 4}, "01/11/2000", 0},
      {"a refused digit drops the selection", "07/04/2017", {0, 10}, "5", "07/04/2017", {0, 0}, "01/01/2000", 0},
  };
  Check<CDateEdit>(kRows);
}

TEST(DateEdit, CharactersBeyondAsciiAreInsertedUnchecked) {
  const Row kRows[] = {
      {"inserted, not overwriting", "07/04/2017", {3, 3}, "\xE9", "07/\xE9" "04/2017", {4, 4}, "01/01/2000", 0},
      // The separator step still follows and types over the month's 7.
      {"before a separator", "07/04/2017", {1, 1}, "\xE9", "0\xE9//04/2017", {3, 3}, "01/01/2000", 0},
  };
  Check<CDateEdit>(kRows);
}

TEST(MaskEdit, WithoutTheMaskItIsAPlainEdit) {
  // With m_bUseMask false, the engine leaves every key to the box, so typing inserts and Backspace
  // removes.
  const Row kRows[] = {
      {"typing inserts", "", {0, 0}, "ab\b", "a", {1, 1}, "01/01/2000", 0},
      {"keys reach the box", "abc", {1, 1}, "{Del}{Ins}x", "axc", {2, 2}, "01/01/2000", 0},
  };
  Check<CMaskEdit>(kRows);
}

// Masks the date and time fields do not use.
class SerialEdit : public CMaskEdit {
 public:
  // The template's last position is a separator, so once the two digits are typed nothing is left
  // to type.
  SerialEdit() {
    m_bUseMask = true;
    m_strMask = "99-";
    m_strLiteral = "__-";
  }
};
class CodeEdit : public CMaskEdit {
 public:
  // With no template, '*' from m_strValidChars is typed at a letter position.
  CodeEdit() {
    m_bUseMask = true;
    m_strMask = "LL";
    m_strValidChars = "*";
  }
};
class LongEdit : public CMaskEdit {
 public:
  // Twelve positions, but the shadow keeps only the first ten.
  LongEdit() {
    m_bUseMask = true;
    m_strMask = "999999999999";
    m_strLiteral = "__________-_";
  }
};
class MarkedEdit : public CMaskEdit {
 public:
  // The template's x stands in the separator position, as '-' does in SerialEdit.
  MarkedEdit() {
    m_bUseMask = true;
    m_strMask = "9x9";
    m_strLiteral = "_x_";
  }
};

TEST(MaskEdit, OtherMasks) {
  const Row kSerial[] = {
      {"a separator in the last position leaves nothing to type at", "12", {2, 2}, "3", "12-", {3, 3},
       "01-01/2000", 1},
      {"a letter at a 9 is dropped silently", "", {0, 0}, "a", "", {0, 0}, "01/01/2000", 0},
  };
  Check<SerialEdit>(kSerial);
  const Row kCode[] = {
      {"valid characters anywhere", "", {0, 0}, "a*", "a*", {2, 2}, "a*/01/2000", 0},
      {"without a template backspace only moves", "a*", {2, 2}, "\b", "a*", {1, 1}, "01/01/2000", 0},
      {"without a template delete does nothing", "a*", {1, 1}, "\b{Del}", "a*", {0, 0}, "01/01/2000", 0},
  };
  Check<CodeEdit>(kCode);
  const Row kLong[] = {
      {"positions past ten are typed but not remembered", "", {0, 0}, "12345678901", "1234567890-1",
       {12, 12}, "1234567890", 0},
      {"delete past ten beeps", "", {0, 0}, "12345678901{Left}{Del}", "1234567890-1", {11, 11}, "1234567890",
       1},
  };
  Check<LongEdit>(kLong);
  const Row kMarked[] = {
      {"an x in the template is a separator", "", {0, 0}, "12", "1x2", {3, 3}, "1x201/2000", 0},
  };
  Check<MarkedEdit>(kMarked);
}

}  // namespace
}  // namespace spotcard::controls
