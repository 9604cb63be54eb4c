/*
 * Tests two small file helpers: FileSize32 gives a file's byte count, and 0 for a missing path or
 * a directory, while CreateFromTemplate copies a template to a new name but returns false, leaving
 * the target as it was, when the target already exists or the template is missing.
 */
#include <gtest/gtest.h>

#include "platform/FileSize.h"
#include "platform/TemplateCopy.h"
#include "support/TempDir.h"

namespace spotcard::platform {
namespace {

TEST(FileSize32, SizeOrZero) {
  const testing::TempDir dir;
  testing::WriteFile(dir.File("a"), std::string(1234, 'x'));
  EXPECT_EQ(FileSize32(dir.File("a")), 1234);
  EXPECT_EQ(FileSize32(dir.File("missing")), 0);
  // A directory yields 0, just as a missing file does, so 0 alone cannot tell the two apart.
  EXPECT_EQ(FileSize32(dir.path().string()), 0);
}

TEST(CreateFromTemplate, CopiesButNeverReplaces) {
  const testing::TempDir dir;
  const std::string tmpl = dir.File("new.wav");
  testing::WriteFile(tmpl, "template bytes");
  EXPECT_TRUE(CreateFromTemplate(tmpl, dir.File("take1.wav")));
  EXPECT_EQ(testing::ReadFile(dir.File("take1.wav")), "template bytes");

  testing::WriteFile(dir.File("recording.wav"), "a recording");
  EXPECT_FALSE(CreateFromTemplate(tmpl, dir.File("recording.wav")));
  EXPECT_EQ(testing::ReadFile(dir.File("recording.wav")), "a recording");

  EXPECT_FALSE(CreateFromTemplate(dir.File("missing.wav"), dir.File("take2.wav")));
  // A failed copy leaves no empty target behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("take2.wav")));
}

}  // namespace
}  // namespace spotcard::platform
