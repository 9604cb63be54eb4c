/*
 * Counts the outcome of each file in a batch command and draws a progress line. Each Succeeded,
 * Unchanged or Failed call advances one step. Failure lines first erase any drawn progress so that
 * the two do not mix on one line.
 */
#include "cli/RunReport.h"

#include <unistd.h>

#include <cstdio>

#include "cli/Commands.h"

namespace spotcard::cli {

RunReport::RunReport(std::size_t total, std::string verb)
    : total_(total),
      verb_(std::move(verb)),
      terminal_(isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()) {}

void RunReport::Failed(const std::string& path, const std::string& why) {
  Step();
  ++failed_;
  Explain(path, why);
}

void RunReport::Explain(const std::string& path, const std::string& why) {
  ClearProgress();
  PrintError(path + ": " + why);
}

void RunReport::Step() {
  ++done_;
  // Off a terminal, or on the last step, any progress line is erased and nothing new is drawn.
  if (!terminal_ || done_ >= total_) {
    ClearProgress();
    return;
  }
  using namespace std::chrono_literals;
  const auto now = std::chrono::steady_clock::now();
  // Nothing shows in the first second, and after that the line is redrawn at most every 100 ms.
  if (now - start_ < 1s || (drawn_ && now - lastDrawn_ < 100ms)) return;
  std::fprintf(stderr, "\r%zu of %zu files", done_, total_);
  std::fflush(stderr);
  drawn_ = true;
  lastDrawn_ = now;
}

void RunReport::ClearProgress() {
  if (!drawn_) return;
  // Carriage return to the line start, then ESC [K erases to the end of the line.
  std::fputs("\r\033[K", stderr);
  drawn_ = false;
}

void RunReport::PrintSummary(const std::string& failedText, bool withUnchanged) const {
  // E.g. "3 saved, 1 unchanged, 1 not saved" with withUnchanged true.
  std::string line = std::to_string(succeeded_) + " " + verb_;
  if (withUnchanged) line += ", " + std::to_string(unchanged_) + " unchanged";
  line += ", " + std::to_string(failed_) + " " + failedText;
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace spotcard::cli
