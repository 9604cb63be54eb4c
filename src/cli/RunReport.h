#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace spotcard::cli {

// Counts what a command did with its files, reports failures on standard
// error as they happen, shows progress on a terminal when a run takes longer
// than a second, and ends with one summary line.
class RunReport {
 public:
  // `total` files lie ahead; `verb` names what a success did ("saved", "shown").
  RunReport(std::size_t total, std::string verb);

  void Succeeded() { Step(); ++succeeded_; }
  void Unchanged() { Step(); ++unchanged_; }
  // Prints "spotcard-cli: PATH: why" and counts the file as failed.
  void Failed(const std::string& path, const std::string& why);
  // A further line about a file that already failed.
  void Explain(const std::string& path, const std::string& why);

  bool anyFailed() const { return failed_ > 0; }
  // "3 saved, 1 unchanged, 1 not saved" on standard error. With `unchanged`
  // false the unchanged count is left out (commands that never skip a file).
  void PrintSummary(const std::string& failedText, bool withUnchanged) const;

 private:
  void Step();
  void ClearProgress();

  std::size_t total_;
  std::string verb_;
  std::size_t done_ = 0, succeeded_ = 0, unchanged_ = 0, failed_ = 0;
  bool terminal_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_, lastDrawn_;
};

}  // namespace spotcard::cli
