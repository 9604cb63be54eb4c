/*
 * Reads an import table, in CSV or JSON Lines, into TableRead rows, and formats CSV rows for
 * export. CSV is parsed by libcsv in strict mode, with callbacks that gather cells into CsvRows.
 * The first row is matched against the cart fields by ReadHeader, which fixes each column's field
 * and the path column, and every later row must have the same width. JSON Lines are parsed one
 * object per line, with JsonCell turning each value into cell bytes. The first problem stops
 * reading and leaves its message in error.
 */
#include "cli/Table.h"

#include <csv.h>

#include <nlohmann/json.hpp>

namespace spotcard::cli {
namespace {

using cartinfo::CartField;
using cartinfo::FindCartField;

// libcsv hands over fields and row ends; this collects them into rows.
struct CsvRows {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> current;

  // Builds the cell from a pointer and a length, so a cell keeps any NUL bytes it holds.
  static void Field(void* bytes, std::size_t size, void* self) {
    static_cast<CsvRows*>(self)->current.emplace_back(static_cast<const char*>(bytes), size);
  }
  // Clearing after the move returns current to a known empty state for the next row.
  static void RowEnd(int, void* self) {
    auto* rows = static_cast<CsvRows*>(self);
    rows->rows.push_back(std::move(rows->current));
    rows->current.clear();
  }
};

// Returning 0 for every byte tells libcsv that nothing counts as a space, so no blanks are
// trimmed.
int NoSpace(unsigned char) { return 0; }  // blanks around a value are part of it

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The header's columns: `path` and fields, each once.
std::string ReadHeader(const std::vector<std::string>& header,
                       std::vector<const CartField*>& columns, std::size_t& pathColumn) {
  // header.size() marks "no path column yet" and is also how a second path column is detected.
  pathColumn = header.size();
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == "path") {
      if (pathColumn != header.size()) return "the column 'path' appears twice";
      pathColumn = i;
      // The nullptr placeholder keeps columns index-aligned with the header's cells.
      columns.push_back(nullptr);
      continue;
    }
    const CartField* field = FindCartField(header[i]);
    if (field == nullptr) return "unknown column " + Quoted(header[i]) + " (see --help)";
    for (const CartField* seen : columns)
      if (seen == field) return "the column " + Quoted(header[i]) + " appears twice";
    columns.push_back(field);
  }
  if (pathColumn == header.size()) return "the table has no 'path' column";
  return {};
}

std::string HexBytes(const std::string& hex, std::string& out) {
  // A byte needs two digits, e.g. "4a6" is refused.
  if (hex.size() % 2 != 0) return "odd number of hex digits";
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return "not a hex digit";
    // E.g. "4A" gives 4*16+10 = 74. The bytes are appended to out.
    out += static_cast<char>(high * 16 + low);
  }
  return {};
}

// A JSON value as the bytes of a cell.
std::string JsonCell(const nlohmann::json& value, std::string& out) {
  if (value.is_string()) {
    out = value.get<std::string>();
    return {};
  }
  if (value.is_number_integer()) {
    // An integer becomes its decimal text, e.g. 42 becomes "42". Floats, booleans and null fall
    // through to the error.
    out = value.dump();
    return {};
  }
  // Only an object with exactly one key, "hex", holding a string is taken as hex bytes.
  if (value.is_object() && value.size() == 1 && value.contains("hex") &&
      value["hex"].is_string())
    return HexBytes(value["hex"].get<std::string>(), out);
  return "a value must be a string, {\"hex\": \"...\"} or an integer";
}

}  // namespace

TableRead ReadCsvTable(std::string_view bytes) {
  TableRead read;
  // Drops a UTF-8 byte-order mark, so it does not become part of the first header name.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);

  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    read.error = "out of memory";
    return read;
  }
  csv_set_space_func(&parser, NoSpace);
  CsvRows rows;
  // Both steps must succeed: csv_parse must consume every byte, and csv_fini flushes a last row
  // that has no line end.
  const bool parsed = csv_parse(&parser, bytes.data(), bytes.size(), CsvRows::Field,
                                CsvRows::RowEnd, &rows) == bytes.size() &&
                      csv_fini(&parser, CsvRows::Field, CsvRows::RowEnd, &rows) == 0;
  // The row named is the one in progress, counted from 1, e.g. after 2 complete rows it is "row
  // 3".
  if (!parsed)
    read.error = std::string("not a CSV table: ") + csv_strerror(csv_error(&parser)) +
                 " in row " + std::to_string(rows.rows.size() + 1);
  // The parser is freed on the success and the failure path alike, before either returns.
  csv_free(&parser);
  if (!parsed) return read;
  if (rows.rows.empty()) {
    read.error = "the table is empty";
    return read;
  }

  std::vector<const CartField*> columns;
  std::size_t pathColumn = 0;
  if (read.error = ReadHeader(rows.rows.front(), columns, pathColumn); !read.error.empty())
    return read;
  for (std::size_t r = 1; r < rows.rows.size(); ++r) {
    const std::vector<std::string>& cells = rows.rows[r];
    TableRow row;
    // r counts from 0 with the header at 0, so the first data row (r = 1) is called "row 2".
    row.where = "row " + std::to_string(r + 1);
    if (cells.size() != columns.size()) {
      read.error = row.where + " has " + std::to_string(cells.size()) + " cells, the header " +
                   std::to_string(columns.size());
      return read;
    }
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c == pathColumn)
        row.path = cells[c];
      else
        row.cells.push_back({columns[c], cells[c]});
    }
    // A row with an empty path cell is refused along with the whole table.
    if (row.path.empty()) {
      read.error = row.where + " has no path";
      return read;
    }
    read.rows.push_back(std::move(row));
  }
  return read;
}

TableRead ReadJsonlTable(std::string_view bytes) {
  TableRead read;
  std::size_t lineNumber = 0;
  while (!bytes.empty()) {
    // A last line without '\n' is taken whole, because npos makes substr run to the end.
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    ++lineNumber;
    // Accepts CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines are skipped but still counted, so later line numbers match the file.
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;

    TableRow row;
    row.where = "line " + std::to_string(lineNumber);
    // Exceptions are turned off, so invalid JSON yields a discarded value, which fails the object
    // check below.
    const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    if (!object.is_object()) {
      read.error = row.where + " is not a JSON object";
      return read;
    }
    bool hasPath = false;
    for (const auto& [key, value] : object.items()) {
      std::string cell;
      // The path value is converted by JsonCell too, so it may also be given as hex or as an
      // integer.
      if (const std::string why = JsonCell(value, cell); !why.empty()) {
        read.error = row.where + ", " + Quoted(key) + ": " + why;
        return read;
      }
      if (key == "path") {
        row.path = cell;
        // A "path" key holding an empty value counts as no path.
        hasPath = !cell.empty();
        continue;
      }
      const CartField* field = FindCartField(key);
      if (field == nullptr) {
        read.error = row.where + ": unknown column " + Quoted(key) + " (see --help)";
        return read;
      }
      row.cells.push_back({field, std::move(cell)});
    }
    if (!hasPath) {
      read.error = row.where + " has no path";
      return read;
    }
    read.rows.push_back(std::move(row));
  }
  return read;
}

// Quotes a cell only when it holds a comma, quote, CR or LF, and doubles each quote inside, e.g.
// say "hi" becomes "say ""hi""".
std::string CsvRow(const std::vector<std::string>& cells) {
  std::string row;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) row += ',';
    const std::string& cell = cells[i];
    if (cell.find_first_of(",\"\r\n") == std::string::npos) {
      row += cell;
      continue;
    }
    row += '"';
    for (const char c : cell) {
      if (c == '"') row += '"';
      row += c;
    }
    row += '"';
  }
  row += "\r\n";
  return row;
}

}  // namespace spotcard::cli
