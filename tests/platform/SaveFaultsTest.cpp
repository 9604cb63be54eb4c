// Faults from the outside world during a save, each caused for real: another
// process, permissions, a full disk, a file that changes under the check.
// Every one must leave the recording exactly as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/CommentStore.h"
#include "platform/ExclusiveFile.h"
#include "support/ChildProcess.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"
#include "wave/WriteCommentChunk.h"

namespace spotcard::platform {
namespace {

using testing::Chunk;
using testing::List;
using wave::WriteStatus;

std::string Recording() {
  return testing::Wave(800, Chunk("cue ", std::string(28, 'c')) +
                                List("INFO", Chunk("ICMT", "old comment") + Chunk("INAM", "T")));
}

std::string Block() { return std::string(200, 'k') + std::string(2, '\0'); }

TEST(SaveFaults, FilesThatCannotBeHadAreLeftAlone) {
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  testing::WriteFile(path, Recording());

  {
    testing::ChildProcess recorder(testing::ChildProcess::Holding(path, O_WRONLY | O_APPEND));
    EXPECT_EQ(WriteCommentChunk(path, Block()).status, WriteStatus::OpenFailed);
  }
  chmod(path.c_str(), 0444);
  EXPECT_EQ(WriteCommentChunk(path, Block()).status, WriteStatus::OpenFailed);
  chmod(path.c_str(), 0644);
  EXPECT_EQ(testing::ReadFile(path), Recording());

  EXPECT_EQ(WriteCommentChunk(dir.path().string(), Block()).status, WriteStatus::OpenFailed);
}

TEST(SaveFaults, ADiskThatFillsDuringTheWriteLeavesTheFileAsItWas) {
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  testing::WriteFile(path, Recording());

  // The size limit stands in for a full disk: the write stops part way.
  const pid_t child = fork();
  if (child == 0) {
    const rlim_t limit = Recording().size() + 30;
    const rlimit rl{limit, limit};
    setrlimit(RLIMIT_FSIZE, &rl);
    _exit(static_cast<int>(WriteCommentChunk(path, Block()).status));
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the save must not be killed by the limit";
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(WriteStatus::WriteFailed));
  EXPECT_EQ(testing::ReadFile(path), Recording());
}

// Hands the writer the real file, and has another process append to it
// once writing has begun, or once the file has been flushed.
class AppendedDuringSave final : public wave::WaveFile {
 public:
  AppendedDuringSave(std::unique_ptr<wave::WaveFile> file, bool afterSync,
                     std::function<void()> append)
      : file_(std::move(file)), afterSync_(afterSync), append_(std::move(append)) {}
  std::int64_t Size() override { return file_->Size(); }
  std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) override {
    return file_->ReadAt(offset, out, count);
  }
  bool WriteAt(std::uint64_t offset, std::string_view bytes) override {
    const bool written = file_->WriteAt(offset, bytes);
    if (!afterSync_ && append_) std::exchange(append_, nullptr)();
    return written;
  }
  bool Truncate(std::uint64_t length) override { return file_->Truncate(length); }
  bool Sync() override {
    const bool synced = file_->Sync();
    if (afterSync_ && append_) std::exchange(append_, nullptr)();
    return synced;
  }

 private:
  std::unique_ptr<wave::WaveFile> file_;
  bool afterSync_;
  std::function<void()> append_;
};

// The file opened plainly, as where the system grants no lease and nothing
// keeps another program from opening it during the save.
class UnleasedFile final : public wave::WaveFile {
 public:
  explicit UnleasedFile(const std::string& path) : fd_(open(path.c_str(), O_RDWR)) {}
  ~UnleasedFile() override { close(fd_); }
  std::int64_t Size() override {
    struct stat st {};
    return fstat(fd_, &st) == 0 ? st.st_size : -1;
  }
  std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) override {
    return pread(fd_, out, count, static_cast<off_t>(offset));
  }
  bool WriteAt(std::uint64_t offset, std::string_view bytes) override {
    return pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset)) ==
           static_cast<ssize_t>(bytes.size());
  }
  bool Truncate(std::uint64_t length) override {
    return ftruncate(fd_, static_cast<off_t>(length)) == 0;
  }
  bool Sync() override { return fsync(fd_) == 0; }

 private:
  int fd_;
};

TEST(SaveFaults, AFileThatGrowsDuringTheSaveIsRestoredKeepingWhatWasAdded) {
  for (const bool afterSync : {false, true}) {
    SCOPED_TRACE(afterSync ? "appended after the flush" : "appended while writing");
    const testing::TempDir dir;
    const std::string path = dir.File("take.wav");
    testing::WriteFile(path, Recording());

    AppendedDuringSave file(std::make_unique<UnleasedFile>(path), afterSync, [&path] {
      // A real second process appends and leaves.
      const pid_t child = fork();
      if (child == 0) {
        const int fd = open(path.c_str(), O_WRONLY | O_APPEND);
        const bool ok = fd >= 0 && write(fd, "late audio", 10) == 10;
        _exit(ok ? 0 : 1);
      }
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_EQ(status, 0);
    });
    EXPECT_EQ(wave::WriteCommentChunk(file, Block()).status, WriteStatus::ChangedByOther);
    // Our bytes are put back; what the other program added stays at the end.
    const std::string after = testing::ReadFile(path);
    EXPECT_EQ(after.substr(0, Recording().size()), Recording());
    EXPECT_EQ(after.substr(after.size() - 10), "late audio");
  }
}

}  // namespace
}  // namespace spotcard::platform
