// The built program counts the arguments as its caller gave them: options
// that Qt knows (-reverse, -style X) are arguments like any other, so they
// neither take caller mode away nor turn one argument into the picker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace spotcard::testing {
namespace {

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

TEST(ArgumentCount, QtOptionsCountAsTheCallerGaveThem) {
  if (!HaveTool("xvfb-run") || !HaveTool("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string caption;  // the form's title: "FILE In Folder: CUSTOM FOLDER"
  } kCases[] = {
      {"caller mode: Qt's option is the custom folder", {"audio/", "take1.wav", "-reverse"},
       "take1.wav In Folder: -reverse"},
      {"one argument is a file, whatever its name", {"-reverse"}, "-reverse In Folder: NONE"},
      {"an option with its value makes three arguments", {"take1.wav", "-style", "fusion"},
       "-style In Folder: fusion"},
  };
  const TempDir dir;
  std::filesystem::create_directories(dir.path() / "runtime");
  std::filesystem::permissions(dir.path() / "runtime", std::filesystem::perms::owner_all);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string command = "cd " + Quoted(dir.path().string()) + " && XDG_RUNTIME_DIR=" +
                          Quoted(dir / "runtime") +
                          " QT_QPA_PLATFORM=xcb timeout 60 xvfb-run -a -s '-screen 0 1280x1024x24' " +
                          Quoted(SPOTCARD_SHOW_FORM_SCRIPT) + " " + Quoted(SPOTCARD_BIN) + " " +
                          Quoted(c.caption);
    for (const std::string& arg : c.args) command += " " + Quoted(arg);
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
}

}  // namespace
}  // namespace spotcard::testing
