#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace spotcard::cli {

// A stored text as JSON: a string when it is valid UTF-8, otherwise
// {"hex": "..."} with every byte in hex, so nothing is lost or guessed.
nlohmann::json JsonText(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

}  // namespace spotcard::cli
