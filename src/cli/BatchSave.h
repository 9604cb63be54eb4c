#pragma once

#include <string>
#include <vector>

#include "cli/FileList.h"
#include "cli/Table.h"
#include "platform/SavePath.h"

namespace spotcard::cli {

// The record as stored with the cells applied. A text cell that still shows
// the stored value (CellText) keeps the stored bytes; other values replace
// the field's value, an empty cell empties it. Cells must have passed
// CheckCells.
cartinfo::CartInfo ApplyCells(const cartinfo::CartInfo& stored,
                              const std::vector<TableCell>& cells);

// Why a cell cannot be stored ("startDate: '2016-07-04' must be a date
// mm/dd/yyyy ..."), or empty.
std::string CheckCells(const std::vector<TableCell>& cells);

class RunReport;

// Undoes a cut-off save of `path` before it is read, and says so.
void RecoverBeforeReading(const std::string& path, RunReport& report);

// Saves every job through the save path with the command line's rules:
// growth refuses, unchanged records are not written. Reports each failure
// as it happens, `pathErrors` first, and ends with the summary line.
// Returns the exit status.
int SaveAll(const std::vector<platform::SaveJob>& jobs, const std::vector<PathError>& pathErrors,
            bool withSummary);

}  // namespace spotcard::cli
