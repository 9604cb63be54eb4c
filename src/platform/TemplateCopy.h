#pragma once

#include <string>

namespace spotcard::platform {

// Creates `target` as a copy of `templatePath`. Never replaces an existing
// file: when `target` exists (or appears meanwhile) nothing is written.
// False when nothing was created; a partly written target is removed.
bool CreateFromTemplate(const std::string& templatePath, const std::string& target);

}  // namespace spotcard::platform
