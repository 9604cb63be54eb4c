#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spotcard::dialog {

// The names a category or status list file puts into its drop-down list, in
// list order. Each line read in text mode (CR LF counts as LF) and at most 79
// bytes long names a position letter (A..Y, any case; the first byte of the
// first blank-delimited field) and a name (behind the blank that ends that
// field, up to CR or LF). A name goes in at its position and pushes later
// entries down; a position beyond the list's current length is refused.
// Never fails: lines that do not fit add nothing.
std::vector<std::string> ParseListFile(std::string_view bytes);

}  // namespace spotcard::dialog
