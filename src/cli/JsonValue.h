#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "cartinfo/CartInfo.h"

namespace spotcard::cli {

// A stored text as JSON: a string when it is valid UTF-8, otherwise
// {"hex": "..."} with every byte in hex, so nothing is lost or guessed.
nlohmann::json JsonText(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

// One record as `show --json` prints it: "path", then every field in the
// record's order.
nlohmann::ordered_json RecordJson(const std::string& path, const cartinfo::CartInfo& info);

}  // namespace spotcard::cli
