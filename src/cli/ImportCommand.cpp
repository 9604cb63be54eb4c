/*
 * Runs the import command. It reads a CSV or JSON-lines table from a file or from standard input
 * ("-"), parses it into rows that each name a path and its cells, and checks every row. Only then
 * does it either print what would change (dry run) or hand one save job per row to SaveAll. The
 * format comes from --format, or else from a ".jsonl" ending on the name. A parse or check error
 * stops the command before any file is touched.
 */
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include "cartinfo/CartFields.h"
#include "cartinfo/LoadCartInfo.h"
#include "cli/BatchSave.h"
#include "cli/CellText.h"
#include "cli/Commands.h"
#include "cli/JsonValue.h"
#include "cli/RunReport.h"
#include "cli/Table.h"
#include "wave/Utf8Path.h"

namespace spotcard::cli {
namespace {

std::optional<std::string> ReadAll(const std::string& name) {
  // "-" reads all of standard input up to its end.
  if (name == "-")
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  std::ifstream in(wave::PathFromUtf8(name), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every row is checked before any file is written: a bad cell or a path
// named twice refuses the whole table.
std::string CheckTable(const std::vector<TableRow>& rows) {
  std::set<std::string> paths;
  for (const TableRow& row : rows) {
    // Duplicate paths are compared as exact strings and checked before that row's cells.
    if (!paths.insert(row.path).second)
      return row.where + ": the path '" + row.path + "' appears on an earlier row too";
    if (const std::string why = CheckCells(row.cells); !why.empty())
      return row.where + " (" + row.path + "), column " + why;
  }
  return {};
}

// Dumping as a JSON string adds quotes and escapes, so an empty value shows as "" and control
// characters stay visible.
std::string Shown(const std::string& bytes) { return nlohmann::json(CellText(bytes)).dump(); }

// Prints, per file, each field that would change, old and new; writes nothing.
int DryRun(const std::vector<TableRow>& rows) {
  RunReport report(rows.size(), "would change");
  for (const TableRow& row : rows) {
    RecoverBeforeReading(row.path, report);
    cartinfo::CartInfo stored;
    if (!cartinfo::LoadCartInfo(row.path, stored).opened) {
      report.Failed(row.path, "cannot be opened for reading");
      continue;
    }
    // The record built from the cells is compared with the stored one; an equal record counts as
    // unchanged and prints nothing.
    const cartinfo::CartInfo record = ApplyCells(stored, row.cells);
    if (record == stored) {
      report.Unchanged();
      continue;
    }
    for (const cartinfo::CartField& field : cartinfo::kCartFields) {
      const std::string before = cartinfo::FieldText(stored, field);
      const std::string after = cartinfo::FieldText(record, field);
      if (before != after)
        std::cout << row.path << ": " << field.name << ": " << Shown(before) << " -> "
                  << Shown(after) << '\n';
    }
    report.Succeeded();
  }
  std::cout.flush();
  // Unlike export, this summary is printed even for one row and includes the unchanged count.
  report.PrintSummary("not readable", true);
  return report.anyFailed() ? 1 : 0;
}

}  // namespace

// import [--dry-run] [--format csv|jsonl] TABLE
int RunImport(const Args& args) {
  bool dryRun = false;
  std::string format;
  Args tables;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--dry-run")
      dryRun = true;
    else if (args[i] == "--format" && i + 1 < args.size())
      format = args[++i];
    else if (args[i].rfind("--format=", 0) == 0)
      format = args[i].substr(9);
    else
      tables.push_back(args[i]);
  }
  if (tables.size() != 1) {
    PrintError("import: usage: spotcard-cli import [--dry-run] [--format csv|jsonl] TABLE");
    return 1;
  }
  const std::string& name = tables.front();
  // "list.jsonl" gives jsonl; "a.csv", "-" and a bare ".jsonl" (not longer than 6) give csv.
  if (format.empty())
    format = name.size() > 6 && name.substr(name.size() - 6) == ".jsonl" ? "jsonl" : "csv";
  if (format != "csv" && format != "jsonl") {
    PrintError("import: unknown format '" + format + "' (csv or jsonl)");
    return 1;
  }
  const std::optional<std::string> bytes = ReadAll(name);
  if (!bytes) {
    PrintError(name + ": cannot be opened for reading");
    return 1;
  }
  TableRead table = format == "csv" ? ReadCsvTable(*bytes) : ReadJsonlTable(*bytes);
  // CheckTable only runs when parsing succeeded, so one error message is reported.
  if (table.error.empty()) table.error = CheckTable(table.rows);
  if (!table.error.empty()) {
    PrintError(name + ": " + table.error + "; nothing was written");
    return 1;
  }
  if (dryRun) return DryRun(table.rows);

  std::vector<platform::SaveJob> jobs;
  jobs.reserve(table.rows.size());
  for (const TableRow& row : table.rows)
    jobs.push_back({row.path, [&row](const platform::StoredCart& stored) {
                      return platform::SaveDecision{ApplyCells(stored.record, row.cells), {}};
                    }});
  return SaveAll(jobs, {}, true);
}

}  // namespace spotcard::cli
