// The date and time line edits driven by Qt Test key events, to prove that
// each kind of key reaches the engine or the QLineEdit as it should. The
// engine's behaviour itself is covered on the model (MaskEditTest.cpp).
#include "controls/DateTimeEdits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QtTest/QTest>

namespace spotcard::controls {
namespace {

// Wraps one edit widget with a beep counter; setBeep swaps the sound for an increment so tests can
// count beeps.
template <typename Edit>
class Field {
 public:
  explicit Field(const char* text, int cursor) {
    edit.setBeep([this] { ++beeps; });
    edit.setText(QString::fromLatin1(text));
    // The cursor is set after the text because QLineEdit::setText moves the cursor to the end.
    edit.setCursorPosition(cursor);
  }
  Edit edit;
  int beeps = 0;
};

TEST(DateLineEdit, PrintableKeysAreTypedThroughTheMask) {
  Field<DateLineEdit> field("", 0);
  // The first eight digits fill the mask and step over both slashes. The ninth arrives at position
  // 10, the end, so it is refused with one beep.
  QTest::keyClicks(&field.edit, "070420171");
  EXPECT_EQ(field.edit.text(), "07/04/2017");
  EXPECT_EQ(field.edit.cursorPosition(), 10);
  EXPECT_EQ(field.beeps, 1);
  EXPECT_EQ(field.edit.engine().Shadow(), "07/04/2017");
}

TEST(DateLineEdit, BackspaceAndDeleteLeaveSpaces) {
  Field<DateLineEdit> field("07/04/2017", 10);
  // Backspace at 10 blanks position 9 to a space instead of shortening the text.
  QTest::keyClick(&field.edit, Qt::Key_Backspace);
  EXPECT_EQ(field.edit.text(), "07/04/201 ");
  EXPECT_EQ(field.edit.cursorPosition(), 9);

  field.edit.setCursorPosition(3);
  // Delete at 3 blanks the month's first digit and leaves the cursor in place.
  QTest::keyClick(&field.edit, Qt::Key_Delete);
  EXPECT_EQ(field.edit.text(), "07/ 4/201 ");
  EXPECT_EQ(field.edit.cursorPosition(), 3);

  // Shift+Delete is Delete here, not cut.
  QApplication::clipboard()->setText("kept");
  field.edit.setCursorPosition(0);
  // In a plain QLineEdit, Shift+Delete would cut; here the clipboard still holds "kept".
  QTest::keyClick(&field.edit, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(field.edit.text(), " 7/ 4/201 ");
  EXPECT_EQ(QApplication::clipboard()->text(), "kept");
  EXPECT_EQ(field.beeps, 0);

  field.edit.setCursorPosition(0);
  // Backspace at position 0 has nothing to clear, so it beeps.
  QTest::keyClick(&field.edit, Qt::Key_Backspace);
  EXPECT_EQ(field.beeps, 1);
}

TEST(DateLineEdit, ShiftInsertAndCtrlInsertDoNothing) {
  Field<DateLineEdit> field("07/04/2017", 0);
  QApplication::clipboard()->setText("12");
  // Shift+Insert would paste in a plain QLineEdit; here the text is unchanged.
  QTest::keyClick(&field.edit, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(field.edit.text(), "07/04/2017");

  field.edit.setSelection(0, 2);
  // Ctrl+Insert would copy "07"; the clipboard still reads "12".
  QTest::keyClick(&field.edit, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "12");
  EXPECT_EQ(field.beeps, 0);
}

TEST(DateLineEdit, ClipboardShortcutsActAsInAPlainEdit) {
  Field<DateLineEdit> field("07/04/2017", 0);
  QApplication::clipboard()->setText("12");
  // Ctrl+V skips the mask and inserts, so the text grows to 12 characters.
  QTest::keyClick(&field.edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field.edit.text(), "1207/04/2017");
  EXPECT_EQ(field.edit.cursorPosition(), 2);

  // Select all, then a digit overwrites only the first character.
  QTest::keyClick(&field.edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(field.edit.selectedText(), "1207/04/2017");
  QTest::keyClick(&field.edit, Qt::Key_0);
  EXPECT_EQ(field.edit.text(), "0207/04/2017");
  EXPECT_EQ(field.edit.cursorPosition(), 1);
  EXPECT_EQ(field.beeps, 0);
}

TEST(DateLineEdit, CharacterBeyondAsciiIsInsertedUnchecked) {
  Field<DateLineEdit> field("07/04/2017", 3);
  // é is inserted at 3 rather than typed over, so the text grows by one and the cursor moves to 4.
  QTest::sendKeyEvent(QTest::Click, &field.edit, Qt::Key_Eacute, QStringLiteral("\u00e9"), Qt::NoModifier);
  EXPECT_EQ(field.edit.text(), QStringLiteral("07/\u00e904/2017"));
  EXPECT_EQ(field.edit.cursorPosition(), 4);
}

TEST(DateLineEdit, ReturnIsLeftToTheDialog) {
  DateLineEdit edit;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(&edit, &press);
  // Return is left unaccepted so it passes up to the dialog.
  EXPECT_FALSE(press.isAccepted());
}

TEST(TimeLineEdit, HourCorrectionWithCursorKeys) {
  Field<TimeLineEdit> field("  :  :  ", 0);
  QTest::keyClicks(&field.edit, "19");
  QTest::keyClick(&field.edit, Qt::Key_Home);
  // Typing 2 over the hour tens corrects the 9 typed earlier to 3, because 29 is not an hour.
  QTest::keyClick(&field.edit, Qt::Key_2);
  EXPECT_EQ(field.edit.text(), "23:  :  ");
  EXPECT_EQ(field.edit.cursorPosition(), 1);
  EXPECT_EQ(field.beeps, 0);
}

TEST(TimeLineEdit, TextSetFromOutsideIsNotSeenByTheRules) {
  Field<TimeLineEdit> field("19:30:00", 0);
  QTest::keyClick(&field.edit, Qt::Key_2);
  EXPECT_EQ(field.edit.text(), "29:30:00");
  EXPECT_EQ(field.edit.cursorPosition(), 1);
  // The shadow starts as 01/01/2000 and only typed keys change it, so the 2 gives 21/01/2000. The
  // 9 that setText put there was never typed, so nothing corrects it.
  EXPECT_EQ(field.edit.engine().Shadow(), "21/01/2000");
}

}  // namespace
}  // namespace spotcard::controls
