/*
 * Turns a cart chunk found in a wave file into either "name: value" lines or one ordered JSON
 * object, and both walk the same order: every text field in kCartTextFields, the level reference,
 * each timer that ReadTimers yields a value for, and the tag text cut at its first NUL byte. Both
 * return early when the finding holds no chunk. In that case the lines are empty and the JSON
 * object holds only "path". Seconds come from the finding's clock; without a sample rate they
 * become a note in the lines and null in the JSON.
 */
#include "cli/CartLines.h"

#include <cstdio>

#include "cli/JsonValue.h"
#include "cli/VisibleText.h"

namespace spotcard::cli {
namespace {

std::string Id(const wave::FourCC& id) { return VisibleText(std::string(id.begin(), id.end())); }

std::string SecondsText(std::uint32_t samples, const wave::AudioClock& clock) {
  // Without a rate nothing can be converted, so a note replaces the number rather than dividing.
  if (!clock.sampleRate) return "no sample rate";
  char text[32];
  // Three decimals: 66150 samples at 44100 Hz give "1.500 s", which fits the 32-byte buffer with
  // room to spare.
  std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(samples) / *clock.sampleRate);
  return text;
}

}  // namespace

std::vector<std::string> CartLines(const wave::CartFinding& found, bool skipEmpty) {
  std::vector<std::string> lines;
  if (!found.cart) return lines;
  const wave::CartChunk& cart = *found.cart;
  for (const wave::CartTextField& field : wave::kCartTextFields) {
    const std::string text = cart.Text(field);
    // skipEmpty only drops empty texts; the level reference, timers and tag text are added either
    // way.
    if (!skipEmpty || !text.empty())
      lines.push_back(std::string(field.name) + ": " + VisibleText(text));
  }
  lines.push_back("levelReference: " + std::to_string(cart.LevelReference()));
  for (const auto& timer : wave::ReadTimers(cart))
    if (timer)
      lines.push_back("timer " + Id(timer->id) + ": " + std::to_string(timer->samples) +
                      " samples, " + SecondsText(timer->samples, found.clock));
  const std::string_view tags = cart.TagText();
  // find gives npos when there is no NUL, and substr(0, npos) then keeps the whole view.
  lines.push_back("tagText: " + VisibleText(tags.substr(0, tags.find('\0'))));
  return lines;
}

nlohmann::ordered_json CartJson(const std::string& path, const wave::CartFinding& found) {
  nlohmann::ordered_json object;
  object["path"] = JsonText(path);
  if (!found.cart) return object;
  const wave::CartChunk& cart = *found.cart;
  for (const wave::CartTextField& field : wave::kCartTextFields)
    object[std::string(field.name)] = JsonText(cart.Text(field));
  object["levelReference"] = cart.LevelReference();
  nlohmann::ordered_json timers = nlohmann::ordered_json::array();
  for (const auto& timer : wave::ReadTimers(cart)) {
    // A timer that ReadTimers yields as empty leaves no entry, so the array can be shorter than
    // the timer slots.
    if (!timer) continue;
    nlohmann::ordered_json entry;
    entry["id"] = JsonText(std::string(timer->id.begin(), timer->id.end()));
    entry["samples"] = timer->samples;
    if (found.clock.sampleRate)
      entry["seconds"] = static_cast<double>(timer->samples) / *found.clock.sampleRate;
    else
      entry["seconds"] = nullptr;
    timers.push_back(entry);
  }
  object["timers"] = timers;
  const std::string_view tags = cart.TagText();
  object["tagText"] = JsonText(tags.substr(0, tags.find('\0')));
  return object;
}

}  // namespace spotcard::cli
