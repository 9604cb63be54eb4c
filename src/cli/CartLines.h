#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "wave/CartChunk.h"

namespace spotcard::cli {

// A read cart chunk as "name: value" lines: the texts (control characters
// shown as \xNN), the level reference, each timer in samples and in seconds
// at the file's rate, and the tag text. With `skipEmpty`, empty texts are
// left out.
std::vector<std::string> CartLines(const wave::CartFinding& found, bool skipEmpty);

// The same as one JSON object behind "path"; texts that are not UTF-8 as
// {"hex": "..."}, seconds null without a sample rate.
nlohmann::ordered_json CartJson(const std::string& path, const wave::CartFinding& found);

}  // namespace spotcard::cli
