// Start-up: the three modes, the picker and the template copy, up to the
// form it runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QLabel>
#include <filesystem>

#include "app/CSpotcardApp.h"
#include "dialog/CSpotcardDlg.h"
#include "support/FormFixture.h"

namespace spotcard::testing {
namespace {

// Runs the program from a working folder laid out as a station's: audio/
// with the lists, system/new.wav; the form is inspected instead of run.
class StartUp : public ::testing::Test {
 protected:
  // m_previous takes the current directory before the body changes it, and the destructor restores
  // it, so later tests in the same process keep their working directory.
  StartUp() : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(fixture.dir.path());
    std::filesystem::create_directories("system");
    // The template holds marker bytes, not a WAVE file; the tests compare copies against them.
    WriteFile("system/new.wav", kTemplate);
  }
  ~StartUp() override { std::filesystem::current_path(m_previous); }

  // Runs InitInstance with `args`; the form, if shown, is described in `seen`.
  struct Seen {
    bool formShown = false;
    std::string caption;
    int categories = -1;
    std::vector<std::string> openedBeforeShow;
  };
  // The callback replaces running the form: it records the title, the category count and the files
  // opened so far, then runs `also` on the live form.
  Seen Run(std::vector<std::string> args, const std::function<void(dialog::CSpotcardDlg&)>& also = {}) {
    Seen seen;
    app = std::make_unique<app::CSpotcardApp>(std::move(args), fixture.desktop, [&](dialog::CSpotcardDlg& form) {
      seen.formShown = true;
      seen.caption = form.windowTitle().toStdString();
      seen.categories = form.findChild<QComboBox*>("category")->count();
      // Taken at show time, so tests can tell an open that happened before the form from one that
      // happened after it.
      seen.openedBeforeShow = fixture.desktop.opened;
      if (also) also(form);
    });
    // Every case expects false, whether or not the form was shown.
    EXPECT_FALSE(app->InitInstance());
    return seen;
  }

  static constexpr std::string_view kTemplate = "RIFF-template-bytes";
  FormFixture fixture;
  std::unique_ptr<app::CSpotcardApp> app;

 private:
  std::filesystem::path m_previous;
};

TEST_F(StartUp, OneArgumentOpensThatFile) {
  const Seen seen = Run({"take1.wav"});
  EXPECT_TRUE(seen.formShown);
  EXPECT_EQ(seen.caption, "take1.wav In Folder: NONE");
  EXPECT_EQ(seen.categories, 3);  // from the working folder's audio/
  EXPECT_EQ(app->m_strWavePath, "take1.wav");
  EXPECT_EQ(app->m_strAudioFolder, fixture.dir.path().string() + "/audio/");
  EXPECT_EQ(app->m_strWorkDir, fixture.dir.path().string());
  EXPECT_FALSE(app->m_bLaunchRecorder);
  EXPECT_FALSE(app->m_bCallerMode);
  EXPECT_EQ(fixture.desktop.pickerShown, 0);
  EXPECT_TRUE(fixture.desktop.opened.empty());
}

TEST_F(StartUp, ThreeArgumentsAreTheCallersValues) {
  // A custom folder is used as a file-name prefix, so the categories come from "lists-$cart.cat".
  // That file holds one line, which gives one entry; the fourth argument is ignored.
  WriteFile(fixture.dir.path() / "lists-$cart.cat", "A Only\r\n");
  std::vector<std::string> messages;
  const Seen seen = Run({fixture.dir / "lists-", fixture.wavePath, "Drive Time", "ignored"},
                        [&](dialog::CSpotcardDlg& form) {
                          form.OnOK();  // the size has not changed since opening
                          messages = fixture.desktop.messages;
                        });
  EXPECT_EQ(seen.caption, "take1.wav In Folder: Drive Time");
  EXPECT_EQ(seen.categories, 1);  // the folder is a prefix
  EXPECT_TRUE(app->m_bCallerMode);
  EXPECT_FALSE(app->m_bLaunchRecorder);
  // In caller mode OK compares sizes, and this file has not changed since it was opened.
  EXPECT_EQ(messages, std::vector<std::string>{"File Sizes match"});
  EXPECT_EQ(fixture.desktop.pickerShown, 0);
}

TEST_F(StartUp, CancelledPickerEndsWithoutTheForm) {
  // Both zero and two arguments lead to the picker. No picks are queued, so it is cancelled; the
  // unchanged directory count shows that nothing was created.
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"a.wav", "b.wav"}}) {
    SCOPED_TRACE(args.size());
    // Reset because the fixture lasts across both iterations.
    fixture.desktop.pickerShown = 0;
    const auto before = std::distance(std::filesystem::directory_iterator("."), {});
    const Seen seen = Run(args);
    EXPECT_EQ(fixture.desktop.pickerShown, 1);
    EXPECT_FALSE(seen.formShown);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), before);
  }
}

// A name without ".wav" is offered for creation as picked, then stored and created with ".wav"
// appended. The template is copied there, the bare name is never made, and the recorder is to be
// launched.
TEST_F(StartUp, PickedNewNameIsCreatedFromTheTemplate) {
  const std::string picked = fixture.dir / "take2";
  fixture.desktop.picks = {picked};
  const Seen seen = Run({});
  EXPECT_EQ(fixture.desktop.createPrompts, std::vector<std::string>{picked});
  EXPECT_EQ(app->m_strWavePath, picked + ".wav");
  EXPECT_EQ(ReadFile(picked + ".wav"), kTemplate);
  EXPECT_FALSE(std::filesystem::exists(picked));
  EXPECT_TRUE(app->m_bLaunchRecorder);
  EXPECT_FALSE(app->m_bCallerMode);
  // The shell gets the file once, before the form shows.
  EXPECT_EQ(seen.openedBeforeShow, std::vector<std::string>{picked + ".wav"});
  EXPECT_EQ(fixture.desktop.opened, std::vector<std::string>{picked + ".wav"});
  EXPECT_EQ(seen.caption, "take2.wav In Folder: NONE");
}

// An existing file whose extension is ".WAV" gets no prompt, no appended extension and no copy of
// the template.
TEST_F(StartUp, PickedExistingFileIsLeftAsItIs) {
  const std::string picked = fixture.dir / "song.WAV";
  WriteFile(picked, "recorded audio");
  fixture.desktop.picks = {picked};
  const Seen seen = Run({});
  EXPECT_TRUE(fixture.desktop.createPrompts.empty());
  EXPECT_EQ(app->m_strWavePath, picked);
  EXPECT_EQ(ReadFile(picked), "recorded audio");
  EXPECT_EQ(fixture.desktop.opened, std::vector<std::string>{picked});
}

// While another holder has the file open, the template copy must not overwrite it; the form still
// opens on the existing bytes.
TEST_F(StartUp, PickedFileHeldByARecorderIsNeverReplaced) {
  FileHolder recorder(fixture.wavePath);
  const std::string before = ReadFile(fixture.wavePath);
  fixture.desktop.picks = {fixture.wavePath};
  const Seen seen = Run({});
  EXPECT_TRUE(seen.formShown);
  EXPECT_EQ(ReadFile(fixture.wavePath), before);
}

// A declined prompt reopens the picker. The queued nullopt then cancels it, so the picker is shown
// twice and no file appears.
TEST_F(StartUp, DecliningToCreateReturnsToThePicker) {
  fixture.desktop.createAnswer = false;
  fixture.desktop.picks = {fixture.dir / "nothing.wav", std::nullopt};
  const Seen seen = Run({});
  EXPECT_EQ(fixture.desktop.pickerShown, 2);
  EXPECT_FALSE(seen.formShown);
  EXPECT_FALSE(std::filesystem::exists(fixture.dir / "nothing.wav"));
}

// With no template nothing can be copied, yet the form still opens. OK then reports "file locked"
// because the picked file does not exist.
TEST_F(StartUp, WithoutTemplateTheFormStillOpens) {
  std::filesystem::remove("system/new.wav");
  const std::string picked = fixture.dir / "take3.wav";
  fixture.desktop.picks = {picked};
  std::vector<std::string> messages;
  const Seen seen = Run({}, [&](dialog::CSpotcardDlg& form) {
    form.OnOK();
    messages = fixture.desktop.messages;
  });
  EXPECT_TRUE(seen.formShown);
  EXPECT_FALSE(std::filesystem::exists(picked));
  EXPECT_EQ(messages, std::vector<std::string>{"file locked"});
}

}  // namespace
}  // namespace spotcard::testing
