/*
 * Tests that opening a file exclusively reports why it cannot be had, and that another process's
 * open descriptor, shared lock or memory mapping all count as a hold. Each hold comes from a real
 * forked child that is killed and reaped with Stop() before the same path is probed again, so
 * every check sees the file first held and then free. The same rule is then checked through the
 * comment writer: while another process has the file, WriteCommentChunk reports OpenFailed and the
 * bytes stay exactly as they were.
 */
#include "platform/ExclusiveFile.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include "platform/CommentStore.h"
#include "platform/posix/OpenHandles.h"
#include "support/ChildProcess.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"

namespace spotcard::platform {
namespace {

using testing::ChildProcess;

TEST(OpenExclusive, TellsWhyAFileCannotBeHad) {
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  testing::WriteFile(path, testing::Wave(16));
  const std::string readOnly = dir.File("read-only.wav");
  testing::WriteFile(readOnly, testing::Wave(16));
  // Mode 0444 leaves the file readable but not writable by its owner, so the probe reports
  // AccessDenied instead of NotFound or HeldByOther.
  chmod(readOnly.c_str(), 0444);

  EXPECT_EQ(TestExclusive(path), OpenStatus::Opened);
  EXPECT_EQ(TestExclusive(dir.File("missing.wav")), OpenStatus::NotFound);
  // A directory exists at this path, so the answer is NotAFile, kept apart from NotFound.
  EXPECT_EQ(TestExclusive(dir.path().string()), OpenStatus::NotAFile);
  EXPECT_EQ(TestExclusive(readOnly), OpenStatus::AccessDenied);
  // The probe opens without creating, so probing a missing name leaves nothing behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing.wav")));  // never created
}

TEST(OpenExclusive, AnotherProcessHoldingTheFileInAnyModeKeepsUsOut) {
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  testing::WriteFile(path, testing::Wave(16));
  // One row per way another program may hold the file; a lock of 0 means the child takes no flock.
  const struct {
    const char* name;
    int flags;
    int lock;
  } kHolders[] = {
      {"reading", O_RDONLY, 0},
      {"writing", O_WRONLY, 0},
      {"appending", O_WRONLY | O_APPEND, 0},
      {"reading with a shared lock", O_RDONLY, LOCK_SH},
  };
  for (const auto& holder : kHolders) {
    SCOPED_TRACE(holder.name);
    // The constructor returns only after the child's open has run, so the probe never races the
    // child's setup.
    ChildProcess child(ChildProcess::Holding(path, holder.flags, holder.lock));
    EXPECT_EQ(TestExclusive(path), OpenStatus::HeldByOther);
    // Stop kills and reaps the child, so its descriptor is closed before the second probe expects
    // Opened.
    child.Stop();
    EXPECT_EQ(TestExclusive(path), OpenStatus::Opened);
  }
}

// A process that mapped the file and closed its descriptor still uses it:
// a save that cut the file would kill it with SIGBUS.
TEST(OpenExclusive, AMappedFileCountsAsHeldAfterItsDescriptorIsClosed) {
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  testing::WriteFile(path, testing::Wave(16));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The child maps the first 4096 bytes, closes its descriptor and then waits to be killed,
  // leaving only the mapping as its hold.
  ChildProcess player([path] {
    const int fd = open(path.c_str(), O_RDONLY);
    (void)mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
  });
  EXPECT_EQ(TestExclusive(path), OpenStatus::HeldByOther);  // the lease sees the mapping
  // The scan identifies the file by device and inode number, so a mapping is found even with no
  // open descriptor for it.
  EXPECT_EQ(ScanOtherProcesses(st.st_dev, st.st_ino), ScanResult::Found);  // and so does the scan
  player.Stop();
  // Not found; "incomplete" where some process cannot be looked into.
  EXPECT_NE(ScanOtherProcesses(st.st_dev, st.st_ino), ScanResult::Found);
  EXPECT_EQ(TestExclusive(path), OpenStatus::Opened);
}

TEST(OpenExclusive, TwoOpensExcludeEachOther) {
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  testing::WriteFile(path, testing::Wave(16));
  // The hold lasts as long as first.file lives; reset() releases it, and the third open succeeds.
  ExclusiveOpen first = OpenExclusive(path);
  ASSERT_EQ(first.status, OpenStatus::Opened);
  EXPECT_EQ(OpenExclusive(path).status, OpenStatus::HeldByOther);
  first.file.reset();
  EXPECT_EQ(OpenExclusive(path).status, OpenStatus::Opened);
}

TEST(CommentStore, WritesOnlyWhenTheFileIsFree) {
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  const std::string original = testing::Wave(16);
  testing::WriteFile(path, original);
  // The block carries its trailing NUL, and the write must keep it.
  const std::string block = std::string("comment") + '\0';
  {
    ChildProcess child(ChildProcess::Holding(path, O_RDONLY));
    // Refused while held, and the following check proves nothing was written part way.
    EXPECT_EQ(WriteCommentChunk(path, block).status, wave::WriteStatus::OpenFailed);
    EXPECT_EQ(testing::ReadFile(path), original);
  }
  EXPECT_TRUE(WriteCommentChunk(path, block).ok());
  // Skipping the original length plus 20 bytes, the rest must equal the block exactly, so nothing
  // is written after it.
  EXPECT_EQ(testing::ReadFile(path).substr(original.size() + 20), block);
  // A missing path yields the same OpenFailed status; the writer has no separate status for it.
  EXPECT_EQ(WriteCommentChunk(dir.File("missing.wav"), block).status,
            wave::WriteStatus::OpenFailed);
}

}  // namespace
}  // namespace spotcard::platform
