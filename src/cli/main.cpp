// spotcard-cli: shows and sets the cart information of wave files.
#include <clocale>
#include <iostream>
#include <string>

#include "cli/Commands.h"

namespace spotcard::cli {

void PrintError(const std::string& text) { std::cerr << "spotcard-cli: " << text << '\n'; }

namespace {

constexpr const char* kHelp = R"(Usage:
  spotcard-cli show [--json] FILE...
  spotcard-cli set FILE FIELD=VALUE...
  spotcard-cli inspect FILE...
  spotcard-cli --help

show     Prints the cart information of each wave file exactly as the form
         loads it, defaults included: one "field: value" line per field.
         With --json, one JSON object per file and line, with its "path".
         Values are the stored bytes: a value that is not valid UTF-8 is
         given as {"hex": "..."} holding every byte, so nothing is lost.
         A file that cannot be read is reported on stderr (exit status 1);
         the other files are still shown.

set      Loads FILE as the form does, changes the named fields and stores the
         cart information in the file. Before writing it checks, as the form
         does, that the file's size is steady over 250 ms ("File is still
         being recorded") and that no other program holds the file ("file
         locked"). Dates are mm/dd/yyyy, times hh:mm:ss (24 hours),
         timesPlayed an integer. Nothing is written when any value is refused.

inspect  Shows the chunk map of each file, where its comment is read from,
         and what would stop a save or confuse a playout system. Exit status
         0 when every file can be saved, 1 otherwise.

Fields, in the record's order:
  description outcue lastPlayed savedBy category status artist startDate
  stopDate introTime outroTime introFade outroFade startTime stopTime
  timesPlayed album year isrc iscii tag1 createdDate modifiedDate

Exit status: 0 on success, 1 on any error.
)";

}  // namespace
}  // namespace spotcard::cli

int main(int argc, char** argv) {
  using namespace spotcard::cli;
  std::setlocale(LC_ALL, "");  // texts step by the characters of the locale's encoding
  Args args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kHelp;
    return args.empty() ? 1 : 0;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << kHelp;
      return 0;
    }
  }
  if (command == "show") return RunShow(args);
  if (command == "set") return RunSet(args);
  if (command == "inspect") return RunInspect(args);
  PrintError("unknown command '" + command + "' (see --help)");
  return 1;
}
