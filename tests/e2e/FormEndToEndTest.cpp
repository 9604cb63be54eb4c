// The built program on a real (virtual) display: typed keys reach the form,
// Enter saves, and the file holds what was typed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cartinfo/LoadCartInfo.h"
#include "support/FormFixture.h"

namespace spotcard::testing {
namespace {

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(FormEndToEnd, TypedDescriptionIsSavedOnEnter) {
  if (!HaveTool("xvfb-run") || !HaveTool("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
  FormFixture fixture;
  cartinfo::CartInfo info = FullRecord();
  info.description.clear();
  fixture.StoreInfo(info);
  std::filesystem::create_directories(fixture.dir.path() / "runtime");
  std::filesystem::permissions(fixture.dir.path() / "runtime", std::filesystem::perms::owner_all);

  const std::string command = "cd '" + fixture.dir.path().string() + "' && XDG_RUNTIME_DIR='" +
                              (fixture.dir / "runtime") + "' QT_QPA_PLATFORM=xcb timeout 90 xvfb-run -a -s '-screen 0 1280x1024x24' '" +
                              SPOTCARD_E2E_SCRIPT + "' '" + SPOTCARD_BIN + "' take1.wav 'Evening News Open'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  cartinfo::CartInfo stored;
  const cartinfo::LoadOutcome outcome = cartinfo::LoadCartInfo(fixture.wavePath, stored);
  ASSERT_TRUE(outcome.commentFound);
  EXPECT_EQ(stored.description, "Evening News Open");
  EXPECT_EQ(stored.artist, info.artist);  // the rest as it was
  EXPECT_EQ(stored.category, info.category);
}

}  // namespace
}  // namespace spotcard::testing
