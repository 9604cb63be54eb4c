/*
 * Runs the export command: it parses the options, expands the paths into files, and writes one row
 * per file to standard output, either as CSV after a header row or as one JSON object per line.
 * Each file goes through RecoverBeforeReading and is then loaded. A file that cannot be opened,
 * and a path that names no file, is reported and counted as a failure, and the run goes on. The
 * exit status is 1 when anything failed.
 */
#include <iostream>
#include <string>

#include "cartinfo/CartFields.h"
#include "cartinfo/LoadCartInfo.h"
#include "cli/CellText.h"
#include "cli/BatchSave.h"
#include "cli/Commands.h"
#include "cli/FileList.h"
#include "cli/JsonValue.h"
#include "cli/RunReport.h"
#include "cli/Table.h"

namespace spotcard::cli {
namespace {

// Header and record cells both follow kCartFields, with "path" first, so the columns line up.
std::vector<std::string> HeaderCells() {
  std::vector<std::string> cells{"path"};
  for (const cartinfo::CartField& field : cartinfo::kCartFields) cells.emplace_back(field.name);
  return cells;
}

std::vector<std::string> RecordCells(const std::string& path, const cartinfo::CartInfo& info) {
  std::vector<std::string> cells{path};
  for (const cartinfo::CartField& field : cartinfo::kCartFields)
    cells.push_back(CellText(cartinfo::FieldText(info, field)));
  return cells;
}

}  // namespace

// export [--format csv|jsonl] [-r] PATH...
int RunExport(const Args& args) {
  std::string format = "csv";
  bool recursive = false;
  Args paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Takes both "--format csv" and "--format=csv"; a final "--format" with no value after it
    // falls through and becomes a path.
    if (args[i] == "--format" && i + 1 < args.size())
      format = args[++i];
    else if (args[i].rfind("--format=", 0) == 0)
      format = args[i].substr(9);
    else if (args[i] == "-r" || args[i] == "--recursive")
      recursive = true;
    else
      paths.push_back(args[i]);
  }
  if (format != "csv" && format != "jsonl") {
    PrintError("export: unknown format '" + format + "' (csv or jsonl)");
    return 1;
  }
  if (paths.empty()) {
    PrintError("export: no file given (see --help)");
    return 1;
  }

  const FileList list = ExpandPaths(paths, recursive);
  // Path errors count toward the total because each one is reported as a failed step right away.
  RunReport report(list.errors.size() + list.files.size(), "exported");
  for (const PathError& error : list.errors) report.Failed(error.path, error.why);
  // Turned off before any output is written; the command only writes through std::cout after this.
  std::ios::sync_with_stdio(false);
  // The CSV header is printed even when no file loads.
  if (format == "csv") std::cout << CsvRow(HeaderCells());
  for (const std::string& path : list.files) {
    RecoverBeforeReading(path, report);
    cartinfo::CartInfo info;
    if (!cartinfo::LoadCartInfo(path, info).opened) {
      report.Failed(path, "cannot be opened for reading");
      continue;
    }
    if (format == "csv")
      std::cout << CsvRow(RecordCells(path, info));
    else
      std::cout << RecordJson(path, info).dump() << '\n';
    report.Succeeded();
  }
  std::cout.flush();
  // A single file needs no summary; its outcome is already visible.
  if (list.files.size() + list.errors.size() > 1) report.PrintSummary("not exported", false);
  return report.anyFailed() ? 1 : 0;
}

}  // namespace spotcard::cli
