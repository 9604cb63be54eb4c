// spotcard-cli: shows, sets, exports and imports the cart information of
// wave files.
#include <clocale>
#include <iostream>
#include <string>

#include "cartinfo/CartFields.h"
#include "cli/Commands.h"
#include "platform/CommandLine.h"

namespace spotcard::cli {

// Every error line goes to standard error with the program's name as its prefix, keeping standard
// output for data.
void PrintError(const std::string& text) { std::cerr << "spotcard-cli: " << text << '\n'; }

namespace {

// The usage text. PrintHelp appends the list of field names to it, taken from kCartFields, so that
// list always matches the record.
constexpr const char* kHelp = R"(Usage:
  spotcard-cli show [--json] [-r] PATH...
  spotcard-cli set FILE FIELD=VALUE...
  spotcard-cli set [-r] FIELD=VALUE... -- PATH...
  spotcard-cli export [--format csv|jsonl] [-r] PATH...
  spotcard-cli import [--dry-run] [--format csv|jsonl] TABLE
  spotcard-cli inspect [-r] PATH...
  spotcard-cli cart show [--json] [-r] PATH...
  spotcard-cli cart import [--dry-run] [--overwrite] [-r] PATH...
  spotcard-cli cart export [--dry-run] [-r] PATH...
  spotcard-cli --help | --version

A PATH may be a folder: its wave files (".wav" in any case) are taken, and
with -r (--recursive) those of its subfolders too.

show     Prints the cart information of each wave file exactly as the form
         loads it, defaults included: one "field: value" line per field.
         Control characters are shown as \xNN. With --json, one JSON object
         per file and line, with its "path"; a value that is not valid UTF-8
         is given as {"hex": "..."} holding every byte, so nothing is lost.
           spotcard-cli show --json -r /audio

set      Loads each file as the form does, changes the named fields and
         stores the cart information in the file. Before writing it checks,
         as the form does, that the file's size is steady over 250 ms ("File
         is still being recorded") and that no other program holds the file
         ("file locked"); the fields are applied to the record as it stands
         once the file is held. Dates are mm/dd/yyyy naming a real day, times
         hh:mm:ss (24 hours), timesPlayed a 32-bit integer; nothing is written
         when any value is refused. A file whose record would not change is
         not written.
           spotcard-cli set take1.wav "description=Summer Song, live"
           spotcard-cli set -r category=ROCK status=ACTIVE -- /audio/rock

export   Writes one row per file to standard output: a "path" column, then
         the fields in the record's order. CSV (the default) has a header row,
         is UTF-8 and quotes a cell holding a comma, a quote, CR or LF; rows
         end in CR LF. A value that is not valid UTF-8 is shown as Windows-1252
         text, as the form shows it. jsonl prints what show --json prints.
           spotcard-cli export -r /audio > library.csv

import   Applies a table (a file, or - for standard input) as export writes
         it: rows keyed by "path"; only the columns present are applied, a
         cell replaces the field's value and an empty cell empties it. Every
         row is checked first: an unknown column, a row without a path, a
         path on two rows or any bad cell writes nothing and names its row,
         column and value. A cell that still shows a stored value keeps its
         stored bytes, and a file whose record would not change is not
         written. --dry-run prints each field that would change, old and new,
         and writes nothing. The format is csv unless --format says otherwise
         or TABLE ends in .jsonl; a byte-order mark is ignored.
           spotcard-cli import --dry-run library.csv
           spotcard-cli import library.csv

inspect  Shows the chunk map of each file, where its comment is read from,
         a journal left by an interrupted save, and what would stop a save
         or confuse a playout system. Changes nothing.
           spotcard-cli inspect take1.wav

cart     Bridges the broadcast cart chunk (AES46, "cart") that spots arrive
         with. "cart show" prints its fields, its timers in samples and
         seconds, and its tag text (--json: one object per file). "cart
         import" fills the record from it: Title, Artist, OutCue, Category,
         the start and end dates and times, introTime from the INT timers
         and outroTime from the segue (SEGs, SEG or SEC1) to the end of the
         audio; only fields without a value of their own are filled unless
         --overwrite is given, and it saves as set does. "cart export"
         writes the record into the chunk: an existing chunk is updated in
         place at its size (values cut to their width with a warning;
         everything the record does not say kept byte for byte); a file
         without one gets a new 2048-byte chunk behind the comment list.
         The comment is saved in the same pass. --dry-run prints what would
         change and writes nothing. Only the first cart chunk is read; one
         shorter than 2048 bytes is ignored.
           spotcard-cli cart import --dry-run spot.wav
           spotcard-cli cart import -r /audio/incoming
           spotcard-cli cart export --dry-run take1.wav
           spotcard-cli cart export take1.wav

A command that takes many files goes on past a file that fails, reports
each failure on standard error with its path and reason, and ends with a
summary line there (saved, unchanged, not saved). On a terminal, a run that
takes longer than a second shows its progress on standard error.

A save holds the file under a write lease, so nobody can open it meanwhile,
and keeps a hidden journal (.NAME.spotcard-undo) beside it until the file is
on the disk: a save cut off by a crash is put back by the next command or
form that opens the recording.

Exit status: 0 when no file failed, 1 otherwise.
)";

// Wraps the field names into lines of at most 76 columns. width counts the characters already on
// the line, starting at 1 for the leading space. E.g. at width 70, a 6-character name needs 70+6+1
// = 77 > 76, so it starts a new line.
void PrintHelp() {
  std::cout << kHelp << "\nFields, in the record's order:\n ";
  std::size_t width = 1;
  for (const cartinfo::CartField& field : cartinfo::kCartFields) {
    if (width + field.name.size() + 1 > 76) {
      std::cout << "\n ";
      width = 1;
    }
    std::cout << ' ' << field.name;
    width += field.name.size() + 1;
  }
  std::cout << '\n';
}

}  // namespace
}  // namespace spotcard::cli

int main(int argc, char** argv) {
  using namespace spotcard::cli;
  // The empty string selects the locale named by the environment.
  std::setlocale(LC_ALL, "");  // texts step by the characters of the locale's encoding
  spotcard::platform::UseBinaryStandardStreams();
  Args args = spotcard::platform::Utf8CommandLine(argc, argv);
  // With no arguments, help is printed as an error (exit 1). An explicit help request exits with
  // 0.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp();
    return args.empty() ? 1 : 0;
  }
  if (args[0] == "--version") {
    std::cout << "spotcard-cli " << SPOTCARD_VERSION << '\n';
    return 0;
  }
  // Copied by value, because erasing args[0] on the next line would leave a reference dangling.
  const std::string command = args[0];
  args.erase(args.begin());
  // A help flag anywhere among the options wins over the command. After "--" the arguments are
  // paths, so a file named --help can still be given to set.
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    }
  }
  // Each command gets the arguments without its own name and returns its exit status unchanged.
  if (command == "show") return RunShow(args);
  if (command == "set") return RunSet(args);
  if (command == "export") return RunExport(args);
  if (command == "import") return RunImport(args);
  if (command == "inspect") return RunInspect(args);
  if (command == "cart") return RunCart(args);
  // An unrecognized command is reported and exits with 1, like a failed file.
  PrintError("unknown command '" + command + "' (see --help)");
  return 1;
}
