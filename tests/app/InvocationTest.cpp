/*
 * Checks how ResolveInvocation turns the argument list and working directory into an Invocation,
 * and how TemplatePath and CompleteWavePath build paths. Each table case is run in a loop under
 * SCOPED_TRACE, so a failure names its case.
 */
#include "app/Invocation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spotcard::app {
namespace {

TEST(Invocation, ArgumentCountSelectsTheMode) {
  using Args = std::vector<std::string>;
  const struct {
    const char* what;
    Args args;
    std::string workDir;
    // Filled positionally as audioFolder, wavePath, customFolder, pickFile, callerMode, the order
    // the checks in the loop compare.
    Invocation expected;
  } kCases[] = {
      {"none: the picker", {}, "/srv/radio", {"/srv/radio/audio/", "", "NONE", true, false}},
      {"two: both ignored, the picker", {"a", "b"}, "/srv/radio", {"/srv/radio/audio/", "", "NONE", true, false}},
      {"one: the path exactly as given", {"take1.wav"}, "/srv/radio",
       {"/srv/radio/audio/", "take1.wav", "NONE", false, false}},
      {"three: caller mode", {"/lists/", "/rec/take1.wav", "Morning Show"}, "/srv/radio",
       {"/lists/", "/rec/take1.wav", "Morning Show", false, true}},
      {"four: the fourth ignored", {"/lists/", "x.wav", "F", "extra"}, "/w", {"/lists/", "x.wav", "F", false, true}},
      {"caller values are not checked", {"", "", ""}, "/w", {"", "", "", false, true}},
      {"root as working directory doubles the separator", {"x.wav"}, "/", {"//audio/", "x.wav", "NONE", false, false}},
      {"no working directory", {"x.wav"}, "", {"/audio/", "x.wav", "NONE", false, false}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The audio folder is the working directory joined with "/audio/" without normalising: "/"
    // gives "//audio/" and "" gives "/audio/". With three or more arguments, the first argument
    // replaces it.
    const Invocation got = ResolveInvocation(c.args, c.workDir);
    EXPECT_EQ(got.audioFolder, c.expected.audioFolder);
    EXPECT_EQ(got.wavePath, c.expected.wavePath);
    EXPECT_EQ(got.customFolder, c.expected.customFolder);
    EXPECT_EQ(got.pickFile, c.expected.pickFile);
    EXPECT_EQ(got.callerMode, c.expected.callerMode);
  }
}

// A 300-character directory must come back whole in both the audio folder and the template path,
// so neither may be cut to a fixed buffer length.
TEST(Invocation, LongWorkingDirectoryIsTakenWhole) {
  const std::string longDir = "/" + std::string(300, 'd');
  EXPECT_EQ(ResolveInvocation({"x.wav"}, longDir).audioFolder, longDir + "/audio/");
  EXPECT_EQ(TemplatePath(longDir), longDir + "/system/new.wav");
}

// ".wav" is appended unless the path already ends in it in any letter case. Trailing blanks are
// skipped only when testing the ending, and the stored path keeps them. "wav" with no dot and a
// non-ASCII "w\xc3\xa4v" ending both still get ".wav".
TEST(Invocation, PickedPathGetsWavUnlessItEndsSo) {
  const struct {
    std::string picked;
    std::string stored;
  } kCases[] = {
      {"/rec/take1.wav", "/rec/take1.wav"},
      {"/rec/take1.WAV", "/rec/take1.WAV"},
      {"/rec/take1.Wav", "/rec/take1.Wav"},
      {"/rec/take1", "/rec/take1.wav"},
      {"/rec/song.mp3", "/rec/song.mp3.wav"},
      {"/rec/take1.wav  ", "/rec/take1.wav  "},  // trailing blanks are not compared
      {"/rec/take1.wav\t\n", "/rec/take1.wav\t\n"},
      {"wav", "wav.wav"},
      {".wav", ".wav"},
      {"", ".wav"},
      {"/rec/\xc3\xa4.wav", "/rec/\xc3\xa4.wav"},
      {"/rec/x.w\xc3\xa4v", "/rec/x.w\xc3\xa4v.wav"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.picked);
    EXPECT_EQ(CompleteWavePath(c.picked), c.stored);
  }
}

}  // namespace
}  // namespace spotcard::app
