#pragma once

#include <string>
#include <string_view>

namespace spotcard::cli {

// A stored value as a UTF-8 table cell shows it: as it is when it is valid
// UTF-8, otherwise read as Windows-1252, as the form shows it.
std::string CellText(std::string_view stored);

// The bytes to store for a cell: the stored bytes when the cell still shows
// them as CellText does (so a value in another encoding survives a round
// trip), otherwise the cell's own text.
std::string StoredFromCell(std::string_view cell, std::string_view stored);

}  // namespace spotcard::cli
