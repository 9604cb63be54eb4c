#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cartinfo/CartFields.h"

namespace spotcard::cli {

struct TableCell {
  const cartinfo::CartField* field;
  std::string value;  // the cell's bytes
};

struct TableRow {
  std::string where;  // "row 3" (as a spreadsheet counts, the header is row 1) or "line 3"
  std::string path;
  std::vector<TableCell> cells;  // in the table's column order, `path` left out
};

struct TableRead {
  std::vector<TableRow> rows;
  std::string error;  // why the whole table is refused; empty when it is not
};

// A CSV table as RFC 4180 describes it, UTF-8 with or without a byte-order
// mark: a header row naming `path` and fields, then one row per file. An
// unknown column, a row without a path, a row of the wrong width or a quote
// out of place refuses the whole table.
TableRead ReadCsvTable(std::string_view bytes);

// JSON Lines as `show --json` prints them: one object per line with "path"
// and fields; a value is a string, {"hex": "..."} or (timesPlayed) a number.
TableRead ReadJsonlTable(std::string_view bytes);

// One CSV row, each cell quoted where it holds a comma, a quote, CR or LF,
// ended by CR LF.
std::string CsvRow(const std::vector<std::string>& cells);

}  // namespace spotcard::cli
