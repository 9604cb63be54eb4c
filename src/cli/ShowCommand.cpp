/*
 * Runs the show command: it separates options from paths, expands the paths to files through
 * ExpandPaths, and for each file calls RecoverBeforeReading, loads its cart information and prints
 * it as one JSON record per line or as field lines. A RunReport counts path errors and load
 * failures together, so its total covers every input. The summary line appears only when more than
 * one file or error is involved.
 */
#include <iostream>
#include <string>

#include "cartinfo/CartFields.h"
#include "cartinfo/LoadCartInfo.h"
#include "cli/BatchSave.h"
#include "cli/Commands.h"
#include "cli/FileList.h"
#include "cli/JsonValue.h"
#include "cli/RunReport.h"
#include "cli/VisibleText.h"

namespace spotcard::cli {
namespace {

using cartinfo::CartInfo;
using cartinfo::kCartFields;

// Prints one "name: value" line per entry of kCartFields, in that table's order. Each value goes
// through VisibleText so that control bytes show as \xNN.
void PrintLines(const CartInfo& info) {
  for (const auto& field : kCartFields)
    std::cout << field.name << ": " << VisibleText(cartinfo::FieldText(info, field)) << '\n';
}

}  // namespace

int RunShow(const Args& args) {
  bool json = false, recursive = false;
  Args paths;
  for (const std::string& arg : args) {
    if (arg == "--json")
      json = true;
    else if (arg == "-r" || arg == "--recursive")
      recursive = true;
    else
      paths.push_back(arg);
  }
  if (paths.empty()) {
    PrintError("show: no file given (see --help)");
    return 1;
  }
  const FileList list = ExpandPaths(paths, recursive);
  // The total counts expansion errors too, e.g. one bad path plus two wave files gives 3.
  RunReport report(list.errors.size() + list.files.size(), "shown");
  for (const PathError& error : list.errors) report.Failed(error.path, error.why);
  // The "==> path <==" header gets a blank line before it except for the first file printed. A
  // file that fails to load skips the line that clears this flag, so it does not count as first.
  bool first = true;
  for (const std::string& path : list.files) {
    RecoverBeforeReading(path, report);
    CartInfo info;
    if (!cartinfo::LoadCartInfo(path, info).opened) {
      report.Failed(path, "cannot be opened for reading");
      continue;
    }
    if (json) {
      std::cout << RecordJson(path, info).dump() << '\n';
    } else {
      if (list.files.size() > 1)
        std::cout << (first ? "" : "\n") << "==> " << VisibleText(path) << " <==\n";
      PrintLines(info);
    }
    first = false;
    report.Succeeded();
  }
  std::cout.flush();
  // The summary prints only for more than one input, e.g. one file and one bad path.
  if (list.files.size() + list.errors.size() > 1) report.PrintSummary("not shown", false);
  // A single failure anywhere makes the exit status 1.
  return report.anyFailed() ? 1 : 0;
}

}  // namespace spotcard::cli
