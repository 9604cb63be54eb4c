// The Win32 platform layer against the system: the kernel's share modes,
// file attributes, the template copy and names in any script.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/CommentStore.h"
#include "platform/ExclusiveFile.h"
#include "platform/FileSize.h"
#include "platform/SaveJournal.h"
#include "platform/TemplateCopy.h"
#include "support/OtherHolder.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"
#include "support/win32/Wide.h"

namespace spotcard::platform {
namespace {

using testing::OtherHolder;

// Widens the UTF-8 path before asking the system; the result is INVALID_FILE_ATTRIBUTES when no
// such file exists.
DWORD Attributes(const std::string& path) {
  return GetFileAttributesW(testing::Widen(path).c_str());
}

// Replaces all attributes with READONLY alone; every test that uses it sets FILE_ATTRIBUTE_NORMAL
// again before it returns.
void MarkReadOnly(const std::string& path) {
  SetFileAttributesW(testing::Widen(path).c_str(), FILE_ATTRIBUTE_READONLY);
}

TEST(WindowsOpenExclusive, TellsWhyAFileCannotBeHad) {
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  testing::WriteFile(path, testing::Wave(16));
  const std::string readOnly = dir.File("read-only.wav");
  testing::WriteFile(readOnly, testing::Wave(16));
  MarkReadOnly(readOnly);

  EXPECT_EQ(TestExclusive(path), OpenStatus::Opened);
  EXPECT_EQ(TestExclusive(dir.File("missing.wav")), OpenStatus::NotFound);
  // A path through a missing folder is also NotFound, with no status of its own.
  EXPECT_EQ(TestExclusive(dir.File("no folder\\take.wav")), OpenStatus::NotFound);
  EXPECT_EQ(TestExclusive(testing::Utf8(dir.path())), OpenStatus::NotAFile);
  EXPECT_EQ(TestExclusive(readOnly), OpenStatus::AccessDenied);
  // WriteAccess asks only whether the file could be written, without holding it: read-only gives
  // AccessDenied, and a directory gives NotAFile.
  EXPECT_EQ(WriteAccess(readOnly), OpenStatus::AccessDenied);
  EXPECT_EQ(WriteAccess(testing::Utf8(dir.path())), OpenStatus::NotAFile);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.wav"));  // never created
  SetFileAttributesW(testing::Widen(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Recorders and players open with sharing; the kernel refuses our open
// without sharing while any of them has the file, and nothing is left
// unknown.
TEST(WindowsOpenExclusive, AnotherProgramHoldingTheFileInAnyModeKeepsUsOut) {
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  const std::string original = testing::Wave(16);
  testing::WriteFile(path, original);
  for (const OtherHolder::Mode mode :
       {OtherHolder::Mode::Read, OtherHolder::Mode::Write, OtherHolder::Mode::Append}) {
    // The mode's number labels any failure inside the loop.
    SCOPED_TRACE(static_cast<int>(mode));
    OtherHolder holder(path, mode);
    EXPECT_EQ(TestExclusive(path), OpenStatus::HeldByOther);
    // While another program has the file, the comment writer refuses to open it.
    EXPECT_EQ(WriteCommentChunk(path, std::string("c") + '\0').status, wave::WriteStatus::OpenFailed);
    // Opened here, even while held, shows that WriteAccess does not test for other holders.
    EXPECT_EQ(WriteAccess(path), OpenStatus::Opened);  // may be written, once free
    // The size still reads while another program holds the file.
    EXPECT_EQ(FileSize32(path), static_cast<std::int32_t>(original.size()));
    holder.Release();
    EXPECT_EQ(TestExclusive(path), OpenStatus::Opened);
  }
  // After every mode has been tried, the file's bytes are exactly the original ones.
  EXPECT_EQ(testing::ReadFile(path), original);
}

TEST(WindowsOpenExclusive, WhileWeHoldTheFileNobodyElseOpensItButItsSizeReads) {
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  testing::WriteFile(path, testing::Wave(16));
  ExclusiveOpen held = OpenExclusive(path);
  ASSERT_EQ(held.status, OpenStatus::Opened);
  // Our exclusive open shuts out even a plain read by another program, which throws runtime_error
  // when its open fails.
  EXPECT_THROW(OtherHolder(path, OtherHolder::Mode::Read), std::runtime_error);
  EXPECT_EQ(OpenExclusive(path).status, OpenStatus::HeldByOther);
  // While we hold the file, FileSize32 still reads a size, and it equals the one our own handle
  // reports.
  EXPECT_EQ(FileSize32(path), held.file->Size());
  held.file.reset();
  // Once our handle is released, the same read open succeeds.
  EXPECT_NO_THROW(OtherHolder(path, OtherHolder::Mode::Read));
}

TEST(WindowsFiles, NamesInAnyScriptReachTheSystem) {
  const testing::TempDir dir;
  // The name mixes Greek, Japanese and Polish letters and is passed as UTF-8, so each helper below
  // must widen it correctly.
  const std::string path = dir.File("Ελλάδα 東京 Łódź.wav");
  const std::string original = testing::Wave(16);
  testing::WriteFile(testing::Utf8Path(path), original);
  ASSERT_NE(Attributes(path), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(FileSize32(path), static_cast<std::int32_t>(original.size()));
  ASSERT_TRUE(WriteCommentChunk(path, std::string("comment") + '\0').ok());
  // As on Linux, the block must follow the original length plus 20 bytes and end the file.
  EXPECT_EQ(testing::ReadFile(testing::Utf8Path(path)).substr(original.size() + 20),
            std::string("comment") + '\0');
  // The copy's name is in Cyrillic, so the template copy is tried with a non-Latin target as well.
  const std::string copy = dir.File("Копия.wav");
  EXPECT_TRUE(CreateFromTemplate(path, copy));
  EXPECT_EQ(FileSize32(copy), FileSize32(path));
}

TEST(WindowsTemplateCopy, NeverReplacesAHeldFileAndGivesAWritableCopy) {
  const testing::TempDir dir;
  const std::string tmpl = dir.File("new.wav");
  testing::WriteFile(tmpl, testing::Wave(16));
  MarkReadOnly(tmpl);  // a station keeps its template from being changed

  const std::string take = dir.File("take1.wav");
  ASSERT_TRUE(CreateFromTemplate(tmpl, take));
  // The copy has the read-only attribute cleared even though the template has it.
  EXPECT_EQ(Attributes(take) & FILE_ATTRIBUTE_READONLY, 0u);
  // The new copy can be held exclusively, so it is not left open after copying.
  EXPECT_EQ(TestExclusive(take), OpenStatus::Opened);

  const std::string recording = dir.File("recording.wav");
  testing::WriteFile(recording, "a recording");
  {
    // While a recorder appends to the file, copying the template over it fails and the recording
    // keeps its bytes.
    OtherHolder recorder(recording, OtherHolder::Mode::Append);
    EXPECT_FALSE(CreateFromTemplate(tmpl, recording));
  }
  EXPECT_EQ(testing::ReadFile(recording), "a recording");
  SetFileAttributesW(testing::Widen(tmpl).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The journal lies beside the recording, hidden by its name and its
// attribute, also when the path uses "\" or names a drive's current folder.
TEST(WindowsJournal, LiesHiddenBesideTheRecording) {
  // The journal's name is a dot, the file's full name and ".spotcard-undo", in the same folder;
  // either separator is kept, a drive-relative "C:" stays in front of the dot, and a bare name
  // gets no folder.
  EXPECT_EQ(JournalPath("C:\\audio\\take1.wav"), "C:\\audio\\.take1.wav.spotcard-undo");
  EXPECT_EQ(JournalPath("C:/audio/take1.wav"), "C:/audio/.take1.wav.spotcard-undo");
  EXPECT_EQ(JournalPath("C:take1.wav"), "C:.take1.wav.spotcard-undo");
  EXPECT_EQ(JournalPath("take1.wav"), ".take1.wav.spotcard-undo");

  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  testing::WriteFile(path, testing::Wave(16));
  FileUndoLog journal(path);
  // Begin creates the journal; when it fails, failure() gives the reason, which is printed with
  // the assertion.
  ASSERT_TRUE(journal.Begin(wave::UndoRecord{})) << journal.failure();
  const DWORD attributes = Attributes(JournalPath(path));
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  // Besides the leading dot in its name, the journal carries the hidden attribute.
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  // A second log for the same file cannot begin while a journal is already on disk.
  EXPECT_FALSE(FileUndoLog(path).Begin(wave::UndoRecord{}));  // never over a journal
  // While the journal is present, JournalState reports Recovery::Recovered.
  EXPECT_EQ(JournalState(path), Recovery::Recovered);
  // End removes the journal, so its attributes then read INVALID_FILE_ATTRIBUTES.
  journal.End();
  EXPECT_EQ(Attributes(JournalPath(path)), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace spotcard::platform
