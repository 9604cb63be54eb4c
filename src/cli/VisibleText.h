#pragma once

#include <string>
#include <string_view>

namespace spotcard::cli {

// A stored value made safe for a terminal: control characters (C0, DEL,
// and C1 whether as UTF-8 or as single bytes) are shown as \xNN, so a
// planted value cannot move the cursor, clear the screen or set the
// window's title. `--json` gives the exact bytes.
std::string VisibleText(std::string_view bytes);

}  // namespace spotcard::cli
