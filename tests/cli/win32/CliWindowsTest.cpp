// What only Windows shows the command line: names in any script reach the
// system as UTF-16 and come back as UTF-8.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/CliRun.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"

namespace spotcard {
namespace {

using testing::Cli;
using testing::CliRun;

TEST(CliWindows, NamesInAnyScriptWorkEndToEnd) {
  const testing::TempDir dir;
  const std::string folder = dir.File("Студия");
  std::filesystem::create_directory(testing::Utf8Path(folder));
  const std::string path = folder + "\\Łódź 東京 Ελλάδα.wav";
  testing::WriteFile(testing::Utf8Path(path), testing::Wave(64));

  const CliRun set = Cli({"set", path, "description=Sommer in Łódź", "artist=東京"}, dir);
  ASSERT_EQ(set.status, 0) << set.err;
  const CliRun show = Cli({"show", "--json", path}, dir);
  EXPECT_EQ(show.status, 0) << show.err;
  EXPECT_NE(show.out.find("\"description\":\"Sommer in Łódź\""), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("\"artist\":\"東京\""), std::string::npos) << show.out;

  // Found by walking the folder, the name comes back as it was given.
  const CliRun exported = Cli({"export", "--format", "jsonl", testing::Utf8(dir.path()), "-r"}, dir);
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(exported.out.find("Łódź 東京 Ελλάδα.wav"), std::string::npos) << exported.out;
  EXPECT_NE(testing::ReadFile(testing::Utf8Path(path)).find("KELODESC:Sommer in \xc5\x81\xc3\xb3\x64\xc5\xba"),
            std::string::npos);
}

}  // namespace
}  // namespace spotcard
