// Many files at once: folders, batch set, export and import.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cartinfo/LoadCartInfo.h"
#include "cartinfo/TagBlock.h"
#include "cli/CliRun.h"
#include "support/OtherHolder.h"
#include "support/RiffBuilder.h"
#include "support/TempDir.h"

namespace spotcard {
namespace {

using cartinfo::CartInfo;
using testing::Chunk;
using testing::Cli;
using testing::CliRun;
using testing::List;
using testing::Wave;

// Puts the given lines between the KELOBEGN and KELOENDL markers in an ICMT chunk inside an INFO
// list; each line must already end in CRLF.
std::string WaveWith(const std::string& lines) {
  return Wave(64, List("INFO", Chunk("ICMT", "KELOBEGN\r\n" + lines + "KELOENDL\r\n")));
}

CartInfo Load(const std::string& path) {
  CartInfo info;
  EXPECT_TRUE(cartinfo::LoadCartInfo(path, info).opened);
  return info;
}

// `text` as a JSON string: a Windows path's "\" must be escaped.
std::string JsonText(const std::string& text) {
  // Only a backslash or a double quote gets a backslash in front; every other byte is copied as it
  // is.
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '\\' || c == '"' ? std::string{'\\', c} : std::string{c};
  return quoted + "\"";
}

// Every file of a folder with its bytes and modification time.
struct Snapshot {
  // Keys are the UTF-8 paths; the defaulted equality compares both maps, so a file rewritten with
  // identical bytes still differs by its modification time.
  std::map<std::string, std::string> bytes;
  std::map<std::string, std::int64_t> mtimes;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const testing::TempDir& dir) {
  Snapshot snapshot;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    // Only regular files ending in .wav are taken, so the tables, the captured output and
    // notes.txt written into the same folder do not change the snapshot.
    if (!entry.is_regular_file() || entry.path().extension() != ".wav") continue;
    const std::string name = testing::Utf8(entry.path());
    snapshot.bytes[name] = testing::ReadFile(entry.path());
    snapshot.mtimes[name] = std::filesystem::last_write_time(entry.path()).time_since_epoch().count();
  }
  return snapshot;
}

// A small library: stored values with a comma, a Windows-1252 text, one
// file without any comment, one in a subfolder with an upper-case name.
void MakeLibrary(const testing::TempDir& dir) {
  // Three recordings in all, a.wav, b.wav and rock/C.WAV; notes.txt must be passed over when the
  // folder is walked.
  std::filesystem::create_directories(dir.path() / "rock");
  testing::WriteFile(dir.File("a.wav"),
                     WaveWith("KELODESC:Summer Song- live\r\nKELOARST:Caf\xe9 Band\r\n"
                              "KELOSTRT:07/04/2016 06:00:00\r\nKELOTPLD:3\r\n"));
  testing::WriteFile(dir.File("b.wav"), Wave(64));
  testing::WriteFile(dir.File("rock/C.WAV"), WaveWith("KELOCATG:ROCK\r\n"));
  testing::WriteFile(dir.File("notes.txt"), "not a recording");
}

TEST(CliFolders, APathMayBeAFolderAndRTakesItsSubfolders) {
  const testing::TempDir dir;
  MakeLibrary(dir);
  // Without -r only the top folder is read: its two recordings appear, while the subfolder's file
  // and the text file do not.
  const CliRun flat = Cli({"export", "--format", "jsonl", testing::Utf8(dir.path())}, dir);
  EXPECT_EQ(flat.status, 0) << flat.err;
  EXPECT_NE(flat.out.find("a.wav"), std::string::npos);
  EXPECT_NE(flat.out.find("b.wav"), std::string::npos);
  EXPECT_EQ(flat.out.find("C.WAV"), std::string::npos);
  EXPECT_EQ(flat.out.find("notes"), std::string::npos);
  const CliRun deep = Cli({"show", "-r", "--json", testing::Utf8(dir.path())}, dir);
  EXPECT_NE(deep.out.find("C.WAV"), std::string::npos);
  const CliRun missing = Cli({"show", dir.File("gone")}, dir);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no such file or folder"), std::string::npos);
}

TEST(CliSetMany, TheSameValuesGoIntoEveryFileAndAHeldFileFailsAlone) {
  const testing::TempDir dir;
  MakeLibrary(dir);
  const std::string held = dir.File("b.wav");
  const std::string heldBytes = testing::ReadFile(held);
  // b.wav stays open for appending while the holder is in scope, which is the whole run, as a
  // recorder that is still writing would hold it.
  testing::OtherHolder recorder(held, testing::OtherHolder::Mode::Append);
  // The -- ends the assignments, and the folder after it is walked with -r; the two free
  // recordings are saved, while the held one is reported as not saved and makes the status 1.
  const CliRun run = Cli({"set", "-r", "status=ON AIR", "timesPlayed=0", "--", testing::Utf8(dir.path())}, dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(held + ": file locked"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("2 saved, 0 unchanged, 1 not saved"), std::string::npos) << run.err;
  EXPECT_EQ(testing::ReadFile(held), heldBytes);
  for (const char* name : {"a.wav", "rock/C.WAV"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Load(dir.File(name)).status, "ON AIR");
    EXPECT_EQ(Load(dir.File(name)).timesPlayed, 0);
  }
  // Fields the set did not name keep their stored bytes, the Windows-1252 artist included.
  EXPECT_EQ(Load(dir.File("a.wav")).artist, "Caf\xe9 Band");  // untouched bytes stay
  EXPECT_EQ(Load(dir.File("rock/C.WAV")).category, "ROCK");
}

TEST(CliExportImport, AnUneditedTableChangesNoFile) {
  const testing::TempDir dir;
  MakeLibrary(dir);
  const Snapshot before = Take(dir);
  for (const char* format : {"csv", "jsonl"}) {
    SCOPED_TRACE(format);
    const CliRun exported = Cli({"export", "-r", "--format", format, testing::Utf8(dir.path())}, dir);
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::string table = dir.File(std::string("table.") + format);
    testing::WriteFile(table, exported.out);
    const CliRun imported = Cli({"import", "--format", format, table}, dir);
    EXPECT_EQ(imported.status, 0) << imported.err;
    // All three recordings are counted unchanged, and the snapshot, modification times included,
    // shows that none was rewritten.
    EXPECT_NE(imported.err.find("0 saved, 3 unchanged, 0 not saved"), std::string::npos)
        << imported.err;
    EXPECT_EQ(Take(dir), before);
  }
}

TEST(CliExportImport, ASpreadsheetEditedTableImportsExactlyWhatWasTyped) {
  const testing::TempDir dir;
  MakeLibrary(dir);
  const CliRun exported = Cli({"export", dir.File("a.wav")}, dir);
  ASSERT_EQ(exported.status, 0);
  // The export shows the Windows-1252 artist as UTF-8 text.
  EXPECT_NE(exported.out.find("Caf\xc3\xa9 Band"), std::string::npos);
  // A line ending in CRLF comes before the row, and the row starts with the path followed by the
  // description.
  EXPECT_NE(exported.out.find("\r\n" + dir.File("a.wav") + ",Summer Song- live,"),
            std::string::npos);

  // As a spreadsheet saves it: a byte-order mark, columns in its own order,
  // quotes, commas, a line break in a cell, an accented letter, the
  // Windows-1252 value left as it was shown.
  const std::string table = dir.File("edited.csv");
  // In the a.wav row, tag1 holds a quoted CRLF and doubled quotes, the description holds a comma
  // inside quotes, and the outcue ends in a space; the b.wav row leaves tag1 empty and gives an
  // accented description.
  testing::WriteFile(table,
                     "\xEF\xBB\xBFpath,tag1,description,artist,outcue,stopDate\r\n" +
                         dir.File("a.wav") +
                         ",\"line one\r\nline \"\"two\"\"\",\"Summer Song, live\","
                         "Caf\xc3\xa9 Band,Fin ,12/31/2030\r\n" +
                         dir.File("b.wav") + ",,Jos\xc3\xa9,,,12/30/2031\r\n");
  const CliRun run = Cli({"import", table}, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("2 saved, 0 unchanged, 0 not saved"), std::string::npos) << run.err;

  const CartInfo a = Load(dir.File("a.wav"));
  // The line break typed in the cell is stored as <BR>, and the doubled quotes become single ones.
  EXPECT_EQ(a.tag1, "line one<BR>line \"two\"");
  EXPECT_EQ(a.description, "Summer Song- live");  // as the stored format writes a comma
  EXPECT_EQ(a.artist, "Caf\xe9 Band");            // the stored bytes, not re-encoded
  EXPECT_EQ(a.outcue, "Fin");                     // trimmed as every stored value is
  EXPECT_EQ(a.stopDate, "12/31/2030");
  // startTime and timesPlayed come from the KELOSTRT and KELOTPLD lines that MakeLibrary wrote,
  // since the table has no such columns.
  EXPECT_EQ(a.startTime, "06:00:00");  // a column not in the table stays
  EXPECT_EQ(a.timesPlayed, 3);
  const CartInfo b = Load(dir.File("b.wav"));
  // The UTF-8 text from the table is stored as those same UTF-8 bytes.
  EXPECT_EQ(b.description, "Jos\xc3\xa9");
  EXPECT_EQ(b.tag1, "");
}

TEST(CliImport, ADryRunPrintsTheChangesAndWritesNothing) {
  const testing::TempDir dir;
  MakeLibrary(dir);
  const Snapshot before = Take(dir);
  const std::string table = dir.File("t.jsonl");
  // a.wav already has timesPlayed 3, so only its category differs; b.wav has no comment, so an
  // empty description changes nothing there.
  testing::WriteFile(table, "{\"path\":" + JsonText(dir.File("a.wav")) +
                                ",\"category\":\"JAZZ\",\"timesPlayed\":3}\n{\"path\":" +
                                JsonText(dir.File("b.wav")) + ",\"description\":\"\"}\n");
  const CliRun run = Cli({"import", "--dry-run", table}, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  // The single change is printed on standard output with its old and new values quoted; the counts
  // go to standard error.
  EXPECT_EQ(run.out, dir.File("a.wav") + ": category: \"\" -> \"JAZZ\"\n");
  EXPECT_NE(run.err.find("1 would change, 1 unchanged"), std::string::npos) << run.err;
  EXPECT_EQ(Take(dir), before);
}

TEST(CliImport, ATableWithOneBadCellOrColumnWritesNothing) {
  const testing::TempDir dir;
  MakeLibrary(dir);
  const Snapshot before = Take(dir);
  const std::string a = dir.File("a.wav"), b = dir.File("b.wav");
  // Each table fails at one point: a bad date on a row after a valid one, the time 24:00:00, a
  // count of 2147483648, an unknown column, no path column, a row with an empty path, a repeated
  // path, a row with too many cells, or an unclosed quote; rows are counted with the header as row
  // 1.
  const struct {
    std::string table;
    std::string message;
  } kCases[] = {
      {"path,description,startDate\r\n" + a + ",x,07/04/2016\r\n" + b + ",y,2016-07-04\r\n",
       "row 3 (" + b + "), column startDate: '2016-07-04' must be a date mm/dd/yyyy"},
      {"path,stopTime\r\n" + a + ",24:00:00\r\n", "row 2 (" + a + "), column stopTime"},
      {"path,timesPlayed\r\n" + a + ",2147483648\r\n", "column timesPlayed: '2147483648'"},
      {"path,colour\r\n" + a + ",red\r\n", "unknown column 'colour'"},
      {"description\r\nx\r\n", "no 'path' column"},
      {"path,description\r\n" + a + ",x\r\n,y\r\n", "row 3 has no path"},
      {"path,description\r\n" + a + ",x\r\n" + a + ",y\r\n", "appears on an earlier row"},
      {"path,description\r\n" + a + ",x,extra\r\n", "row 2 has 3 cells"},
      {"path,description\r\n" + a + ",\"unclosed\r\n", "not a CSV table"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    testing::WriteFile(dir.File("t.csv"), c.table);
    // The table is given as the path "-", so it is read from standard input, which is fed from
    // t.csv.
    const CliRun run = Cli({"import", "-"}, dir, dir.File("t.csv"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Even when earlier rows are valid, the whole import is refused before any file is written, as
    // the unchanged snapshot confirms.
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos);
    EXPECT_EQ(Take(dir), before);
  }
}

}  // namespace
}  // namespace spotcard
