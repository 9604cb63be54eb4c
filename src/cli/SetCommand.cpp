/*
 * Runs the set command in two forms: a file followed by assignments, or assignments (and -r)
 * before "--" with paths after. Every assignment is parsed and checked first, and a bad one stops
 * the command before any path is expanded or written. Then each expanded file gets a save job that
 * applies the same cells to its stored record. SaveAll runs the jobs along with the expansion
 * errors.
 */
#include <string>

#include "cartinfo/CartFields.h"
#include "cli/BatchSave.h"
#include "cli/Commands.h"
#include "cli/FileList.h"

namespace spotcard::cli {
namespace {

// One FIELD=VALUE as a cell; an error text when it is refused.
std::string ReadAssignment(const std::string& assignment, std::vector<TableCell>& cells) {
  const std::size_t equals = assignment.find('=');
  // Only the first '=' splits, so "title=a=b" sets the value "a=b".
  if (equals == std::string::npos) return "'" + assignment + "' is not FIELD=VALUE";
  const std::string name = assignment.substr(0, equals);
  const cartinfo::CartField* field = cartinfo::FindCartField(name);
  if (field == nullptr) return "unknown field '" + name + "' (see --help)";
  cells.push_back({field, assignment.substr(equals + 1)});
  // Checks only the newest cell, so an error names just this assignment.
  return CheckCells({cells.back()});
}

}  // namespace

// set FILE FIELD=VALUE...  or  set [-r] FIELD=VALUE... -- PATH...
int RunSet(const Args& args) {
  Args assignments, paths;
  bool recursive = false;
  const auto dashes = std::find(args.begin(), args.end(), "--");
  const bool many = dashes != args.end();
  if (many) {
    for (auto it = args.begin(); it != dashes; ++it) {
      if (*it == "-r" || *it == "--recursive")
        recursive = true;
      else
        assignments.push_back(*it);
    }
    paths.assign(dashes + 1, args.end());
  } else if (args.size() >= 2) {
    paths.push_back(args[0]);
    assignments.assign(args.begin() + 1, args.end());
  }
  if (assignments.empty() || paths.empty()) {
    PrintError("set: usage: spotcard-cli set FILE FIELD=VALUE...  or  set [-r] FIELD=VALUE... -- PATH...");
    return 1;
  }

  std::vector<TableCell> cells;
  for (const std::string& assignment : assignments) {
    if (const std::string error = ReadAssignment(assignment, cells); !error.empty()) {
      // The error names the file in the single form and "set" in the many form.
      PrintError((many ? std::string("set") : paths.front()) + ": " + error +
                 "; nothing was written");
      return 1;
    }
  }

  const FileList list = ExpandPaths(paths, recursive);
  std::vector<platform::SaveJob> jobs;
  for (const std::string& path : list.files)
    jobs.push_back({path, [&cells](const platform::StoredCart& stored) {
                      return platform::SaveDecision{ApplyCells(stored.record, cells), {}};
                    }});
  return SaveAll(jobs, list.errors, many);
}

}  // namespace spotcard::cli
