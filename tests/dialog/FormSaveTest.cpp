// OK on the form: the checks, their messages, and what is written.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>

#include "cartinfo/TagBlock.h"
#include "support/FormFixture.h"

namespace spotcard::testing {
namespace {

using Messages = std::vector<std::string>;

// Four bytes of growth as a recorder leaves it once its header is written:
// a whole chunk.
std::string Grown(const char (&four)[5]) { return std::string("JUNK\x04\0\0\0", 8) + four; }

// A full record is stored, several fields are retyped and OK is clicked; the form's record, the
// block in the file and the record read back must all match.
TEST(FormSave, TypedValuesAreWrittenAndTheRestKept) {
  FormFixture fixture;
  fixture.StoreInfo(FullRecord());
  const auto form = fixture.Open();
  form->show();

  auto retype = [&](const char* control, const QString& text) {
    auto* edit = Find<QLineEdit>(*form, control);
    // Select all so the typed text replaces the stored value.
    edit->selectAll();
    QTest::keyClicks(edit, text);
  };
  retype("description", "Summer Song, live");
  retype("savedBy", "AB");
  retype("timesPlayed", "7");
  retype("introTime", "2.5");
  retype("year", "1999");
  auto* startDate = Find<QLineEdit>(*form, "startDate");
  startDate->setCursorPosition(0);
  // The cursor starts at 0 and eight digits are typed; the input mask supplies the slashes, giving
  // "07/04/2016".
  QTest::keyClicks(startDate, "07042016");  // the mask types the separators
  auto* category = Find<QComboBox>(*form, "category");
  category->setCurrentIndex(2);
  auto* outroFade = Find<QComboBox>(*form, "outroFade");
  outroFade->setCurrentIndex(1);

  QTest::mouseClick(Find<QWidget>(*form, "ok"), Qt::LeftButton);
  ASSERT_EQ(form->result(), QDialog::Accepted);
  EXPECT_TRUE(fixture.desktop.messages.empty());
  // A plain save makes exactly one wait, of 250 ms, through the fixture's desktop; the tests below
  // hook that wait to grow the file.
  EXPECT_EQ(fixture.desktop.waits, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(250)});

  cartinfo::CartInfo expected = FullRecord();
  expected.description = "Summer Song, live";
  expected.savedBy = "AB";
  expected.timesPlayed = 7;
  expected.introTime = "2.5";
  expected.year = "1999";
  expected.startDate = "07/04/2016";
  expected.category = "Station IDs";
  expected.outroFade = "Fade Down";
  EXPECT_EQ(form->info(), expected);
  // The file holds exactly the block of that record.
  const std::string block = cartinfo::BuildTagBlock(expected);
  // The tag block built from the expected record must appear byte for byte in the file.
  EXPECT_NE(ReadFile(fixture.wavePath).find(block), std::string::npos);
  // Read back, the comma in the description is a hyphen, while info() still holds the comma as
  // typed.
  expected.description = "Summer Song- live";  // as stored
  EXPECT_EQ(fixture.Stored(), expected);
}

TEST(FormSave, TimesPlayedIsReadAsANumber) {
  const struct {
    const char* typed;
    std::int32_t stored;
  } kCases[] = {{"12abc", 12}, {"", 0}, {"abc", 0}, {" -3", -3}, {"99999999999", 2147483647}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    FormFixture fixture;
    const auto form = fixture.Open();
    Find<QLineEdit>(*form, "timesPlayed")->setText(c.typed);
    form->OnOK();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(fixture.Stored().timesPlayed, c.stored);
  }
}

// How the file stands when OK is pressed.
enum class FileState { Unchanged, Missing, GrowsDuringWait, GrownSinceOpening, NotAWave };

// Each case sets the file's state, opens the form with or without caller mode, types into the
// description and presses OK. It then checks the messages shown, whether the form accepted and
// hid, and whether the typed text was written or the file left as it was.
TEST(FormSave, ChecksAndTheirMessages) {
  const struct {
    const char* what;
    bool callerMode;
    FileState file;
    Messages messages;
    bool saved;
  } kCases[] = {
      {"plain save", false, FileState::Unchanged, {}, true},
      {"caller mode, size as opened", true, FileState::Unchanged, {"File Sizes match"}, false},
      {"caller mode, file grown since opening", true, FileState::GrownSinceOpening, {}, true},
      {"caller mode, no such file", true, FileState::Missing, {"File Sizes match"}, false},
      {"no such file", false, FileState::Missing, {"file locked"}, false},
      {"still recording, then free", false, FileState::GrowsDuringWait, {"File is still being recorded"}, true},
      {"caller mode, still recording", true, FileState::GrowsDuringWait, {"File is still being recorded"}, true},
      {"not a wave file", false, FileState::NotAWave,
       {"File is not a wave file.", "Information was not written successfully"}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    FormFixture fixture;
    // Missing and NotAWave are set up before Open, so the form opens on that file.
    if (c.file == FileState::NotAWave) WriteFile(fixture.wavePath, std::string(64, 'n'));
    if (c.file == FileState::Missing) std::filesystem::remove(fixture.wavePath);
    const auto form = fixture.Open(c.callerMode);
    // Growth as a recorder leaves it once its header is written: whole chunks.
    if (c.file == FileState::GrownSinceOpening) AppendToFile(fixture.wavePath, Grown("tail"));
    if (c.file == FileState::GrowsDuringWait)
      fixture.desktop.onWait = [&] { AppendToFile(fixture.wavePath, Grown("more")); };
    form->show();
    QTest::keyClicks(Find<QLineEdit>(*form, "description"), "typed");
    // Taken after typing and just before OK, so any write by OK shows.
    const std::string before = ReadFile(fixture.wavePath);

    form->OnOK();

    EXPECT_EQ(fixture.desktop.messages, c.messages);
    EXPECT_EQ(form->result() == QDialog::Accepted, c.saved);
    // A refused save leaves the form visible; a successful one hides it.
    EXPECT_EQ(form->isVisible(), !c.saved);
    if (c.saved) {
      EXPECT_EQ(fixture.Stored().description, "typed");
    } else {
      EXPECT_EQ(ReadFile(fixture.wavePath), before);
      // The form keeps what was typed, for another try.
      EXPECT_EQ(Find<QLineEdit>(*form, "description")->text(), "typed");
    }
  }
}

TEST(FormSave, FileHeldByAnotherProcessIsLocked) {
  FormFixture fixture;
  const auto form = fixture.Open();
  form->show();
  QTest::keyClicks(Find<QLineEdit>(*form, "description"), "after the recorder");
  const std::string before = ReadFile(fixture.wavePath);
  {
    // The holder keeps the file open in a child process until the end of this block, when its
    // destructor releases it.
    FileHolder recorder(fixture.wavePath);
    form->OnOK();
    EXPECT_EQ(fixture.desktop.messages, Messages{"file locked"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ReadFile(fixture.wavePath), before);

    // Still growing while held: both messages, in order.
    fixture.desktop.messages.clear();
    fixture.desktop.onWait = [&] { AppendToFile(fixture.wavePath, Grown("more")); };
    form->OnOK();
    // Growth is reported first, then the lock, and the form stays open.
    EXPECT_EQ(fixture.desktop.messages, (Messages{"File is still being recorded", "file locked"}));
    EXPECT_TRUE(form->isVisible());
  }
  // Released and no longer growing: OK saves and closes.
  fixture.desktop.messages.clear();
  // The hook must be cleared, or the growth message would come again and the save below would not
  // be clean.
  fixture.desktop.onWait = nullptr;
  form->OnOK();
  EXPECT_TRUE(fixture.desktop.messages.empty());
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(fixture.Stored().description, "after the recorder");
}

// The form shows the record it loaded; a newer one written meanwhile by
// another program (spotcard-cli, say) must not be overwritten with it.
TEST(FormSave, ARecordChangedByAnotherProgramIsNotOverwritten) {
  FormFixture fixture;
  fixture.StoreInfo(FullRecord());
  const auto form = fixture.Open();
  form->show();
  // The form holds a change to savedBy, while the record in the file is then replaced by a newer
  // one.
  QTest::keyClicks(Find<QLineEdit>(*form, "savedBy"), "X");
  cartinfo::CartInfo newer = FullRecord();
  newer.category = "Changed elsewhere";
  fixture.StoreInfo(newer);
  const std::string before = ReadFile(fixture.wavePath);

  form->OnOK();
  EXPECT_EQ(fixture.desktop.messages,
            Messages{"The cart information of this file was changed by another program since the "
                     "form opened. Nothing was written."});
  EXPECT_TRUE(form->isVisible());
  // The refusal leaves the newer record in the file untouched.
  EXPECT_EQ(ReadFile(fixture.wavePath), before);
}

TEST(FormSave, AFailedWriteKeepsTheFormOpenForAnotherTry) {
  FormFixture fixture;
  // The good bytes are kept so the file can be restored for the second try.
  const std::string wave = ReadFile(fixture.wavePath);
  WriteFile(fixture.wavePath, std::string("RIFF\x04\x00\x00\x00WAVX", 12));  // not a wave file
  const auto form = fixture.Open();
  form->show();
  QTest::keyClicks(Find<QLineEdit>(*form, "description"), "kept");
  form->OnOK();
  EXPECT_EQ(fixture.desktop.messages,
            (Messages{"File is not a wave file.", "Information was not written successfully"}));
  EXPECT_TRUE(form->isVisible());

  WriteFile(fixture.wavePath, wave);  // the operator fixes the file
  fixture.desktop.messages.clear();
  // The retry uses the same form; the typed "kept" survived the failed write and is now saved.
  form->OnOK();
  EXPECT_TRUE(fixture.desktop.messages.empty());
  EXPECT_EQ(fixture.Stored().description, "kept");
}

}  // namespace
}  // namespace spotcard::testing
