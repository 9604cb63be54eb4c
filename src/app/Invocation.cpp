/*
 * Turns the argument list and the working directory into the start-up values, and builds the paths
 * that hang off that directory: the default audio folder and the template. ResolveInvocation
 * chooses the mode from the argument count, CompleteWavePath gives a picked name its extension,
 * and CurrentWorkDir supplies the directory both path builders start from.
 */
#include "app/Invocation.h"

#include <filesystem>
#include <system_error>

namespace spotcard::app {
namespace {

constexpr std::string_view kSeparator = "/";
constexpr std::string_view kDefaultCustomFolder = "NONE";

// The C locale's white space, blank and codes 9 to 13, tested without consulting any locale.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

Invocation ResolveInvocation(const std::vector<std::string>& args, std::string_view workDir) {
  Invocation result;
  if (args.size() >= 3) {
    result.audioFolder = args[0];
    result.wavePath = args[1];
    result.customFolder = args[2];
    result.callerMode = true;
    return result;
  }
  // With workDir "/srv" this gives "/srv/audio/"; an empty workDir gives "/audio/".
  result.audioFolder = std::string(workDir) + std::string(kSeparator) + "audio" + std::string(kSeparator);
  result.customFolder = std::string(kDefaultCustomFolder);
  // Two arguments, like none, fall through to the picker.
  if (args.size() == 1) {
    result.wavePath = args[0];
  } else {
    result.pickFile = true;
  }
  return result;
}

std::string CompleteWavePath(std::string_view picked) {
  std::string_view trimmed = picked;
  while (!trimmed.empty() && IsWhiteSpace(trimmed.back())) trimmed.remove_suffix(1);
  // Only ASCII can spell ".wav", and in UTF-8 a non-ASCII character never
  // ends in ASCII bytes, so comparing the last four bytes is exact.
  std::string tail(trimmed.substr(trimmed.size() >= 4 ? trimmed.size() - 4 : 0));
  for (char& c : tail) c = AsciiLower(c);
  // The result keeps the untrimmed text: "song " trims to "song", whose tail is not ".wav", so it
  // becomes "song .wav".
  std::string result(picked);
  if (tail != ".wav") result += ".wav";
  return result;
}

std::string TemplatePath(std::string_view workDir) {
  return std::string(workDir) + std::string(kSeparator) + "system" + std::string(kSeparator) +
         "new.wav";
}

std::string CurrentWorkDir() {
  std::error_code error;
  const std::filesystem::path dir = std::filesystem::current_path(error);
  return error ? std::string() : dir.string();
}

}  // namespace spotcard::app
