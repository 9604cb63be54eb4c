#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "cartinfo/CartFields.h"
#include "cartinfo/CartDate.h"
#include "cartinfo/LoadCartInfo.h"
#include "cartinfo/TagBlock.h"
#include "cli/Commands.h"
#include "platform/CommentStore.h"
#include "platform/ExclusiveFile.h"
#include "platform/FileSize.h"

namespace spotcard::cli {
namespace {

using cartinfo::CartInfo;

bool IsInteger(const std::string& text) {
  std::size_t at = text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (at == text.size()) return false;
  for (; at < text.size(); ++at)
    if (text[at] < '0' || text[at] > '9') return false;
  try {
    const long long value = std::stoll(text);
    return value >= INT32_MIN && value <= INT32_MAX;
  } catch (...) {
    return false;
  }
}

// Applies one FIELD=VALUE; an error text when it is refused.
std::string Apply(const std::string& assignment, CartInfo& info) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos) return "'" + assignment + "' is not FIELD=VALUE";
  const std::string name = assignment.substr(0, equals);
  const std::string value = assignment.substr(equals + 1);
  const cartinfo::CartField* field = cartinfo::FindCartField(name);
  if (field == nullptr) return "unknown field '" + name + "' (see --help)";
  if (field->text == nullptr) {
    if (!IsInteger(value)) return "timesPlayed must be an integer, not '" + value + "'";
    info.timesPlayed = cartinfo::ParseTimesPlayed(value);
    return {};
  }
  if ((name == "startDate" || name == "stopDate") && !cartinfo::IsValidDateText(value))
    return name + " must be a date mm/dd/yyyy, not '" + value + "'";
  if ((name == "startTime" || name == "stopTime") && !cartinfo::IsValidTimeText(value))
    return name + " must be a time hh:mm:ss, not '" + value + "'";
  info.*field->text = value;
  return {};
}

}  // namespace

int RunSet(const Args& args) {
  if (args.size() < 2) {
    PrintError("set: usage: spotcard-cli set FILE FIELD=VALUE...");
    return 1;
  }
  const std::string& path = args[0];
  CartInfo info;
  if (!cartinfo::LoadCartInfo(path, info).opened) {
    PrintError(path + ": cannot be opened for reading");
    return 1;
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (const std::string error = Apply(args[i], info); !error.empty()) {
      PrintError(path + ": " + error + "; nothing was written");
      return 1;
    }
  }

  // The same checks as the form: the recording has finished, and no other
  // program holds the file.
  const std::int32_t before = platform::FileSize32(path);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  if (platform::FileSize32(path) != before) {
    PrintError(path + ": File is still being recorded");
    return 1;
  }
  if (platform::TestExclusive(path) != platform::OpenStatus::Opened) {
    PrintError(path + ": file locked");
    return 1;
  }

  const wave::WriteResult result =
      platform::WriteCommentChunk(path, cartinfo::BuildTagBlock(info));
  if (!result.ok()) {
    PrintError(path + ": " + std::string(result.message()));
    PrintError(path + ": Information was not written successfully");
    return 1;
  }
  return 0;
}

}  // namespace spotcard::cli
