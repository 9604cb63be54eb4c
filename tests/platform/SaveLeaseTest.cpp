// The exclusive hold of a save as only Linux gives it: the kernel's write
// lease makes another process's open wait until the save has ended.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SaveHelpers.h"
#include "platform/SavePath.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"

namespace spotcard::platform {
namespace {

using cartinfo::CartInfo;

// The exclusive hold is the kernel's write lease: nobody may open the file
// while it is held, whoever they are, so nobody can slip in between the
// check and the write.
TEST(SavePath, AProcessOpeningTheFileDuringTheSaveWaitsAndSeesTheSavedFile) {
  const testing::TempDir dir;
  const std::string path = dir.File("a.wav");
  const std::string seen = dir.File("seen");
  testing::WriteFile(path, testing::Wave(64));
  RecordingHost host;
  pid_t reader = -1;
  const SaveOutcome outcome = SaveFile(
      {path,
       [&](const StoredCart& stored) {
         int started[2];
         EXPECT_EQ(pipe(started), 0);
         reader = fork();
         if (reader == 0) {
           (void)!write(started[1], "s", 1);
           testing::WriteFile(seen, testing::ReadFile(path));  // opens, blocking
           _exit(0);
         }
         char c;
         (void)!read(started[0], &c, 1);
         close(started[0]);
         close(started[1]);
         usleep(200 * 1000);
         // Still waiting in its open: the file is ours until the save ends.
         EXPECT_EQ(waitpid(reader, nullptr, WNOHANG), 0);
         CartInfo record = stored.record;
         record.description = "saved";
         return SaveDecision{record, {}};
       }},
      SaveRules{}, host);
  ASSERT_EQ(outcome.status, SaveStatus::Saved);
  int status = 0;
  ASSERT_EQ(waitpid(reader, &status, 0), reader);
  EXPECT_EQ(testing::ReadFile(seen), testing::ReadFile(path));
  EXPECT_EQ(DescriptionOf(seen), "saved");
}

}  // namespace
}  // namespace spotcard::platform
