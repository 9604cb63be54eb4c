// The keyboard on the form: typing limits, Enter, Ctrl+Enter and Escape.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "support/FormFixture.h"

namespace spotcard::testing {
namespace {

// Each field is cleared, then typed three characters past its limit, and only the limit survives:
// 48 x's into description leave 45.
TEST(FormKeys, TypingStopsAtEachFieldsLimit) {
  const struct {
    const char* control;
    int limit;
  } kCases[] = {{"description", 45}, {"outcue", 25}, {"artist", 25}, {"savedBy", 8},
                {"outroTime", 4},    {"introTime", 4}, {"iscii", 15}};
  FormFixture fixture;
  const auto form = fixture.Open();
  // One form serves all cases because each field is cleared before typing, so text left from an
  // earlier case cannot count.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.control);
    auto* edit = Find<QLineEdit>(*form, c.control);
    edit->clear();
    QTest::keyClicks(edit, QString(c.limit + 3, QLatin1Char('x')));
    EXPECT_EQ(edit->text().size(), c.limit);
  }
  // Fields without a limit of their own take long texts.
  auto* album = Find<QLineEdit>(*form, "album");
  // 300 is far above every limit in the table, so a kept length of 300 shows no hidden default
  // cap.
  QTest::keyClicks(album, QString(300, QLatin1Char('y')));
  EXPECT_EQ(album->text().size(), 300);
}

TEST(FormKeys, PasteIsCutToTheLimit) {
  FormFixture fixture;
  const auto form = fixture.Open();
  auto* intro = Find<QLineEdit>(*form, "introTime");
  intro->setText("1");
  // The cursor goes to the end so the paste lands after "1" rather than replacing it.
  intro->end(false);
  QApplication::clipboard()->setText("2.345");
  QTest::keyClick(intro, Qt::Key_V, Qt::ControlModifier);
  // "1" plus "2.345" would be the six characters "12.345"; the four-character limit keeps "12.3",
  // so a paste is shortened rather than refused.
  EXPECT_EQ(intro->text(), "12.3");
}

// A stored 60-character description exceeds the typing limit of 45, yet it is shown and saved back
// whole: the limit applies to typing, not to loaded values.
TEST(FormKeys, LongStoredValueIsShownWholeAndSavedBackWhole) {
  FormFixture fixture;
  cartinfo::CartInfo info = FullRecord();
  info.description = std::string(60, 'd');
  fixture.StoreInfo(info);
  const auto form = fixture.Open();
  EXPECT_EQ(Find<QLineEdit>(*form, "description")->text().size(), 60);
  form->OnOK();
  ASSERT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(fixture.Stored().description, std::string(60, 'd'));
}

TEST(FormKeys, LongStoredValueCanBeEditedDownButNotUp) {
  FormFixture fixture;
  cartinfo::CartInfo info = FullRecord();
  info.description = std::string(60, 'd');
  fixture.StoreInfo(info);
  const auto form = fixture.Open();
  auto* description = Find<QLineEdit>(*form, "description");
  description->end(false);
  // At 60 characters, over the limit, Z is refused; Backspace brings it to 59, still over 45, so
  // the second Z is refused too.
  QTest::keyClick(description, Qt::Key_Z);
  EXPECT_EQ(description->text().size(), 60);
  QTest::keyClick(description, Qt::Key_Backspace);
  EXPECT_EQ(description->text().size(), 59);
  QTest::keyClick(description, Qt::Key_Z);
  EXPECT_EQ(description->text(), QString(59, QLatin1Char('d')));
}

TEST(FormKeys, EnterInAnyFieldIsOk) {
  for (const char* control : {"savedBy", "category", "status", "description", "startDate", "stopTime",
                              "timesPlayed", "introFade", "tag1"}) {
    SCOPED_TRACE(control);
    // A new fixture for each field, because Return accepts the form and writes the file.
    FormFixture fixture;
    const auto form = fixture.Open();
    ShowActive(*form);
    QWidget* field = Find<QWidget>(*form, control);
    field->setFocus();
    // The key is sent to whatever widget holds focus, so this assertion makes sure it is the same
    // widget a user's keystroke would reach.
    ASSERT_EQ(QApplication::focusWidget(), KeyTarget(field));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(fixture.Stored().stopDate, "12/30/2031");  // written: the record is in the file
    EXPECT_NE(ReadFile(fixture.wavePath).find("KELOBEGN"), std::string::npos);
  }
}

TEST(FormKeys, CtrlEnterBreaksTheLineInTag1) {
  FormFixture fixture;
  const auto form = fixture.Open();
  ShowActive(*form);
  auto* tag1 = Find<QPlainTextEdit>(*form, "tag1");
  tag1->setFocus();
  QTest::keyClicks(tag1, "one");
  QTest::keyClick(tag1, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClicks(tag1, "two");
  // Ctrl+Return inserts a line break and leaves the form open; only a plain Return afterwards
  // accepts.
  EXPECT_EQ(tag1->toPlainText(), "one\ntwo");
  EXPECT_TRUE(form->isVisible());

  QTest::keyClick(tag1, Qt::Key_Return);
  ASSERT_EQ(form->result(), QDialog::Accepted);
  // The break comes back from info() as CRLF, while the file holds "<BR>" in its place.
  EXPECT_EQ(form->info().tag1, "one\r\ntwo");
  EXPECT_NE(ReadFile(fixture.wavePath).find("KELOTAG1:one<BR>two\r\n"), std::string::npos);
}

TEST(FormKeys, EscapeAndCloseCancelWithoutWriting) {
  // Both Escape and close() must reject, hide the form and leave the file unchanged byte for byte.
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape);
    FormFixture fixture;
    // The bytes are taken before the form opens, so any write the form makes, even at opening,
    // would show.
    const std::string before = ReadFile(fixture.wavePath);
    const auto form = fixture.Open();
    form->show();
    QTest::keyClicks(Find<QLineEdit>(*form, "description"), "changed");
    if (escape) {
      QTest::keyClick(Find<QLineEdit>(*form, "description"), Qt::Key_Escape);
    } else {
      form->close();
    }
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ReadFile(fixture.wavePath), before);
  }
}

TEST(FormKeys, ComboBoxesTakeTypedTextWithoutAddingIt) {
  FormFixture fixture;
  const auto form = fixture.Open();
  ShowActive(*form);
  auto* category = Find<QComboBox>(*form, "category");
  category->setFocus();
  // Select all so typing replaces the current text instead of appending to it.
  category->lineEdit()->selectAll();
  QTest::keyClicks(KeyTarget(category), "Zeta Specials");
  QTest::keyClick(KeyTarget(category), Qt::Key_Return);
  // The typed category becomes the current text and is stored, but the drop-down list keeps its
  // three entries.
  EXPECT_EQ(Items(category), (QStringList{"Current Hits", "Gold", "Station IDs"}));
  ASSERT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(fixture.Stored().category, "Zeta Specials");
}

}  // namespace
}  // namespace spotcard::testing
