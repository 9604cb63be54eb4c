// cart show, import and export against files whose cart chunk libsndfile
// writes (through sndfile-cart, built beside the tests) and files built in
// memory for what no tool writes. libsndfile reads back what export wrote.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "cartinfo/CartInfo.h"
#include "cartinfo/LoadCartInfo.h"
#include "cli/CliRun.h"
#include "support/CartBuilder.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"

namespace spotcard {
namespace {

using cartinfo::CartInfo;
using testing::CartBody;
using testing::Chunk;
using testing::Cli;
using testing::CliRun;
using testing::List;
using testing::Riff;

// libsndfile's side: sndfile-cart write/read, as "field=value" lines.
CliRun Sndfile(const std::vector<std::string>& args, const testing::TempDir& dir) {
  // Runs the sndfile-cart command through the shell with every argument quoted. Standard output
  // and errors go to files in dir, so both can be read back once the call returns.
  std::string command = SNDFILE_CART;
  for (const std::string& arg : args) command += " " + testing::Quote(arg);
  command += " >" + testing::Quote(dir.File("sf.out")) + " 2>" + testing::Quote(dir.File("sf.err"));
  CliRun run;
  const int raw = std::system(command.c_str());
  // A process that did not exit normally gets -1, which never equals success.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = testing::ReadFile(dir.File("sf.out"));
  run.err = testing::ReadFile(dir.File("sf.err"));
  return run;
}

// Splits the tool's output at the first "=" of each line and keeps every value per key in order,
// since keys such as timer repeat. Lines without "=" are skipped, and a last line without a
// newline is still read.
std::map<std::string, std::vector<std::string>> SndfileRead(const std::string& path,
                                                            const testing::TempDir& dir) {
  const CliRun run = Sndfile({"read", path}, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::vector<std::string>> fields;
  for (std::size_t at = 0; at < run.out.size();) {
    std::size_t end = run.out.find('\n', at);
    if (end == std::string::npos) end = run.out.size();
    const std::string line = run.out.substr(at, end - at);
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) fields[line.substr(0, equals)].push_back(line.substr(equals + 1));
    at = end + 1;
  }
  return fields;
}

CartInfo Load(const std::string& path) {
  CartInfo info;
  // Loads with the default clock; only whether the file opened is checked here.
  EXPECT_TRUE(cartinfo::LoadCartInfo(path, info).opened);
  return info;
}

// The top-level chunks of a RIFF file as (id, bytes with header), the RIFF
// header left out; a comment list and, when asked, cart chunks skipped.
std::vector<std::pair<std::string, std::string>> OtherChunks(const std::string& file,
                                                             bool skipCart) {
  std::vector<std::pair<std::string, std::string>> chunks;
  // Starts at byte 12, past "RIFF", its size and the form type. Each size is read little-endian,
  // and the walk stops once fewer than 8 bytes remain.
  for (std::size_t at = 12; at + 8 <= file.size();) {
    const std::string id = file.substr(at, 4);
    const std::size_t size = static_cast<unsigned char>(file[at + 4]) |
                             static_cast<unsigned char>(file[at + 5]) << 8 |
                             static_cast<unsigned char>(file[at + 6]) << 16 |
                             static_cast<std::size_t>(static_cast<unsigned char>(file[at + 7])) << 24;
    // The comment list changes with every save, so it is never compared. Cart chunks are also
    // skipped when an export is meant to change them.
    const bool skip = (id == "LIST" && file.substr(at + 8, 4) == "INFO") || (skipCart && id == "cart");
    if (!skip) chunks.emplace_back(id, file.substr(at, 8 + size));
    // An odd-sized chunk is followed by one pad byte, so a 5-byte chunk moves the walk 8 + 5 + 1 =
    // 14 bytes.
    at += 8 + size + (size & 1);
  }
  return chunks;
}

// Where the audio's chunk starts; OtherChunks compares its bytes.
std::size_t AudioAt(const std::string& file) { return file.find("data"); }

// One spot written by sndfile-cart: its sample rate, its length in frames, the tool's field
// arguments, and the record import should give.
struct ToolSpot {
  const char* name;
  int rate;
  long frames;
  std::vector<std::string> cart;  // for sndfile-cart write
  CartInfo expected;              // the record after cart import (texts only; dates and times too)
};

// Sets only the fields a cart chunk fills, so comparing against it also shows import left every
// other field as a default.
CartInfo Expect(const char* description, const char* artist, const char* outcue,
                const char* category, const char* startDate, const char* startTime,
                const char* stopDate, const char* stopTime, const char* intro, const char* outro) {
  CartInfo info;
  info.description = description, info.artist = artist, info.outcue = outcue;
  info.category = category, info.startDate = startDate, info.startTime = startTime;
  info.stopDate = stopDate, info.stopTime = stopTime, info.introTime = intro;
  info.outroTime = outro;
  return info;
}

TEST(CliCartImport, LibsndfileSpotsGiveTheExpectedRecordAndKeepEveryOtherByte) {
  // Spot one: 132300 / 44100 = 3.00 s of intro and (441000 − 396900) / 44100 = 1.00 s of outro.
  // Spot two: INT gives 72000 / 48000 = 1.50 s, and EOD ends the audio, giving (456000 − 420000) /
  // 48000 = 0.75 s. Spot three: (13230 − 2205) / 22050 = 0.50 s and (44100 − 22050) / 22050 = 1.00
  // s.
  const ToolSpot kSpots[] = {
      {"INTs/INTe and SEGs at 44.1 kHz", 44100, 441000,
       {"version=0101", "title=Summer Sale", "artist=Miller's Furniture", "cutId=C1234",
        "clientId=MILLER", "category=COM", "outCue=...at Miller's", "startDate=2016-07-04",
        "startTime=06:00:00", "endDate=2016-07-31", "endTime=23:59:59", "timer=INTs:0",
        "timer=INTe:132300", "timer=SEGs:396900", "tagText=<cart/>"},
       Expect("Summer Sale", "Miller's Furniture", "...at Miller's", "COM", "07/04/2016",
              "06:00:00", "07/31/2016", "23:59:59", "3.00", "1.00")},
      {"INT, SEC1 and EOD at 48 kHz, dates with slashes", 48000, 480000,
       {"title=Promo", "category=PRO", "startDate=2024/01/02", "startTime=00:00:01",
        "timer=AUDs:0", "timer=INT :72000", "timer=SEC1:420000", "timer=EOD :456000",
        "timer=AUDs:480000"},
       Expect("Promo", "", "", "PRO", "01/02/2024", "00:00:01", "12/30/2031", "23:59:59", "1.50",
              "0.75")},
      {"INT1 and a start, blank dates", 22050, 44100,
       {"title=Liner", "timer=INTs:2205", "timer=INT1:13230", "timer=SEGs:22050"},
       Expect("Liner", "", "", "", "", "00:00:00", "12/30/2031", "23:59:59", "0.50", "1.00")},
  };
  for (const ToolSpot& spot : kSpots) {
    SCOPED_TRACE(spot.name);
    const testing::TempDir dir;
    const std::string path = dir.File("spot.wav");
    // The arguments are write, path, rate and frames, followed by the spot's field arguments.
    std::vector<std::string> args{"write", path, std::to_string(spot.rate),
                                  std::to_string(spot.frames)};
    args.insert(args.end(), spot.cart.begin(), spot.cart.end());
    const CliRun made = Sndfile(args, dir);
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string before = testing::ReadFile(path);

    // A dry run reports the change but must leave every byte as it was.
    const CliRun dry = Cli({"cart", "import", "--dry-run", path}, dir);
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_NE(dry.out.find("description: \"\" -> \"" + spot.expected.description + "\""),
              std::string::npos);
    EXPECT_EQ(testing::ReadFile(path), before);

    const CliRun run = Cli({"cart", "import", path}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    CartInfo loaded = Load(path);
    CartInfo expected = spot.expected;
    // The third spot has blank dates, so its start date is the load's today, which the table
    // cannot hold.
    if (expected.startDate.empty()) expected.startDate = loaded.startDate;  // today: nothing to take
    loaded.timesPlayed = 0;
    EXPECT_EQ(loaded, expected);
    const std::string after = testing::ReadFile(path);
    EXPECT_EQ(OtherChunks(after, false), OtherChunks(before, false));
    EXPECT_EQ(AudioAt(after), AudioAt(before));
    // From byte 8 up to the old length nothing changes, so whatever import writes lies past the
    // old end. Only the RIFF size at byte 4 may differ.
    EXPECT_EQ(after.substr(0, before.size()).substr(8), before.substr(8));
    // A second import finds every field filled and leaves the file byte for byte as it was.
    EXPECT_EQ(Cli({"cart", "import", path}, dir).status, 0);
    EXPECT_EQ(testing::ReadFile(path), after);  // nothing left to fill
  }
}

// set stores description and stopDate, so a plain import keeps them, while artist, never set,
// comes from the chunk.
TEST(CliCartImport, FillsOnlyFieldsWithoutAValueUnlessOverwriting) {
  const testing::TempDir dir;
  const std::string path = dir.File("spot.wav");
  ASSERT_EQ(Sndfile({"write", path, "8000", "8000", "title=From cart", "artist=Cart artist",
                     "startDate=2016-07-04", "endDate=2016-07-31"},
                    dir).status,
            0);
  ASSERT_EQ(Cli({"set", path, "description=Typed", "stopDate=01/01/2030"}, dir).status, 0);
  ASSERT_EQ(Cli({"cart", "import", path}, dir).status, 0);
  CartInfo loaded = Load(path);
  EXPECT_EQ(loaded.description, "Typed");
  EXPECT_EQ(loaded.artist, "Cart artist");
  EXPECT_EQ(loaded.stopDate, "01/01/2030");
  // A start date the file never stored is a default, so the chunk's is taken.
  EXPECT_NE(loaded.startDate, "07/04/2016");  // set stored today's default with the save
  // --overwrite replaces even the values set earlier.
  ASSERT_EQ(Cli({"cart", "import", "--overwrite", path}, dir).status, 0);
  loaded = Load(path);
  EXPECT_EQ(loaded.description, "From cart");
  EXPECT_EQ(loaded.startDate, "07/04/2016");
  EXPECT_EQ(loaded.stopDate, "07/31/2016");
}

TEST(CliCartExport, LibsndfileReadsBackWhatWasWrittenAndASecondExportChangesNothing) {
  const struct {
    const char* name;
    bool withCart;  // a spot with a cart chunk from libsndfile, or a plain recording
  } kCases[] = {{"existing chunk updated in place", true}, {"new chunk behind the list", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const testing::TempDir dir;
    const std::string path = dir.File("take.wav");
    if (c.withCart) {
      ASSERT_EQ(Sndfile({"write", path, "44100", "441000", "version=0101", "title=Old",
                         "cutId=C1", "url=http://station.example/spot", "levelReference=-200",
                         "timer=MRK1:5", "timer=INTs:4410", "timer=INTe:8820", "tagText=keep me"},
                        dir).status,
                0);
    } else {
      // SEGe below puts this audio's end at sample 441000.
      testing::WriteFile(path, Riff(testing::FmtChunk44k() + Chunk("data", testing::Audio(882000)) +
                                    Chunk("cue ", std::string(28, 'c'))));
    }
    // A 70-byte description is over the 64-byte title, so one warning is expected.
    ASSERT_EQ(Cli({"set", path, "description=" + std::string(70, 'T'), "artist=Band",
                   "outcue=fade", "category=ROCK", "startDate=07/04/2016", "startTime=06:00:00",
                   "stopDate=12/31/2016", "stopTime=23:00:00", "introTime=2.5", "outroTime=1.25"},
                  dir).status,
              0);
    const std::string before = testing::ReadFile(path);

    const CliRun dry = Cli({"cart", "export", "--dry-run", path}, dir);
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_NE(dry.out.find("cart artist: Band"), std::string::npos) << dry.out;
    EXPECT_EQ(testing::ReadFile(path), before);

    const CliRun run = Cli({"cart", "export", path}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("warning: title cut to 64 bytes"), std::string::npos);
    const std::string after = testing::ReadFile(path);
    auto read = SndfileRead(path, dir);
    EXPECT_EQ(read["title"], std::vector<std::string>{std::string(64, 'T')});
    EXPECT_EQ(read["artist"], std::vector<std::string>{"Band"});
    EXPECT_EQ(read["outCue"], std::vector<std::string>{"fade"});
    EXPECT_EQ(read["category"], std::vector<std::string>{"ROCK"});
    EXPECT_EQ(read["startDate"], std::vector<std::string>{"2016-07-04"});
    EXPECT_EQ(read["startTime"], std::vector<std::string>{"06:00:00"});
    EXPECT_EQ(read["endDate"], std::vector<std::string>{"2016-12-31"});
    EXPECT_EQ(read["endTime"], std::vector<std::string>{"23:00:00"});
    if (c.withCart) {
      EXPECT_EQ(read["cutId"], std::vector<std::string>{"C1"});
      EXPECT_EQ(read["url"], std::vector<std::string>{"http://station.example/spot"});
      EXPECT_EQ(read["levelReference"], std::vector<std::string>{"-200"});
      EXPECT_EQ(read["tagText"].front().substr(0, 7), "keep me");
      // INTs keeps 4410, INTe is 4410 + 2.5 × 44100 = 114660, SEGs is 441000 − 1.25 × 44100 =
      // 385875, SEGe is at the end, and MRK1 is kept.
      EXPECT_EQ(read["timer"], (std::vector<std::string>{"MRK1:5", "INTs:4410", "INTe:114660",
                                                         "SEGs:385875", "SEGe:441000"}));
      EXPECT_EQ(after.size(), before.size());  // in place, at the same size
      EXPECT_EQ(OtherChunks(after, true), OtherChunks(before, true));
    } else {
      EXPECT_EQ(read["version"], std::vector<std::string>{"0101"});
      // A fresh chunk starts the intro at 0, so INTe is 2.5 × 44100 = 110250.
      EXPECT_EQ(read["timer"],
                (std::vector<std::string>{"INTs:0", "INTe:110250", "SEGs:385875", "SEGe:441000"}));
      // The new chunk adds an 8-byte header and a 2048-byte body and nothing else.
      EXPECT_EQ(after.size(), before.size() + 8 + 2048);
      EXPECT_EQ(OtherChunks(after, true), OtherChunks(before, false));
    }
    EXPECT_EQ(AudioAt(after), AudioAt(before));

    // A second export must leave every byte as it was.
    const CliRun again = Cli({"cart", "export", path}, dir);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(testing::ReadFile(path), after);
  }
}

// Three layouts: a chunk shorter than its 2048 bytes of fixed fields, two chunks, and none. A
// short chunk or no chunk makes show and import exit 1. With two chunks the first is read and they
// succeed.
TEST(CliCart, ChunksNoToolWritesAreReportedAndNeverWritten) {
  using namespace testing;
  const std::string audio = Chunk("data", testing::Audio(2000));
  const std::string first = CartBody({{kCartTitle, "First"}});
  const std::string second = CartBody({{kCartTitle, "Second"}});
  const struct {
    const char* name;
    std::string file;
    int status;          // of show, import and export alike
    const char* shows;   // in show's output, or in its errors
    const char* inspect; // in inspect's output
  } kCases[] = {
      {"a short chunk", Riff(FmtChunk44k() + Chunk("cart", first.substr(0, 1000)) + audio), 1,
       "is 1000 bytes, shorter than the 2048", "shorter than the 2048 of its fixed fields: ignored"},
      {"two chunks", Riff(FmtChunk44k() + Chunk("cart", first) + audio + Chunk("cart", second)), 0,
       "title: First", "2 cart chunks: the first, at 0x24, is read"},
      {"no chunk", Riff(FmtChunk44k() + audio), 1, "has no cart chunk", "cart: none"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const testing::TempDir dir;
    const std::string path = dir.File("a.wav");
    testing::WriteFile(path, c.file);
    const CliRun show = Cli({"cart", "show", path}, dir);
    EXPECT_EQ(show.status, c.status);
    EXPECT_NE((show.out + show.err).find(c.shows), std::string::npos) << show.out << show.err;
    EXPECT_NE(Cli({"inspect", path}, dir).out.find(c.inspect), std::string::npos);
    EXPECT_EQ(Cli({"cart", "import", path}, dir).status, c.status);
    // When show and import fail, import must leave the file untouched.
    if (c.status != 0) {
      EXPECT_EQ(testing::ReadFile(path), c.file);
    }
  }
  // Export never puts a second chunk beside one it cannot read.
  const testing::TempDir dir;
  const std::string path = dir.File("a.wav");
  // Export exits 1 and leaves the bytes as they were, instead of adding a second chunk beside one
  // it cannot read.
  const std::string shortChunk = Riff(FmtChunk44k() + Chunk("cart", first.substr(0, 1000)) + audio);
  testing::WriteFile(path, shortChunk);
  const CliRun run = Cli({"cart", "export", path}, dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("ignored; not updated"), std::string::npos) << run.err;
  EXPECT_EQ(testing::ReadFile(path), shortChunk);
}

// Seconds are samples divided by the rate: 66150 / 44100 = 1.500 s. Of the two AUDs timers, the
// one at 9 is shown as AUDe and the one at 2 as AUDs.
TEST(CliCart, ShowPrintsFieldsAndTimersInSamplesAndSeconds) {
  using namespace testing;
  const testing::TempDir dir;
  const std::string path = dir.File("a.wav");
  testing::WriteFile(path, Riff(FmtChunk44k() +
                                Chunk("cart", CartBody({{kCartTitle, "Spot"}, {kCartCategory, "COM"}},
                                                       {{"INTe", 66150}, {"AUDs", 9}, {"AUDs", 2}},
                                                       2048, ' ')) +
                                Chunk("data", testing::Audio(200))));
  const CliRun run = Cli({"cart", "show", path}, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("title: Spot\n"), std::string::npos);
  EXPECT_NE(run.out.find("category: COM\n"), std::string::npos);
  EXPECT_NE(run.out.find("timer INTe: 66150 samples, 1.500 s\n"), std::string::npos);
  EXPECT_NE(run.out.find("timer AUDe: 9 samples"), std::string::npos);
  EXPECT_NE(run.out.find("timer AUDs: 2 samples"), std::string::npos);
  // JSON drops the three fixed decimals, so the same timer shows 1.5 seconds.
  const CliRun json = Cli({"cart", "show", "--json", path}, dir);
  EXPECT_NE(json.out.find("{\"id\":\"INTe\",\"samples\":66150,\"seconds\":1.5}"), std::string::npos)
      << json.out;
}

}  // namespace
}  // namespace spotcard
