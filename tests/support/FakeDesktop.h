/*
 * Stands in for the desktop in widget tests. Each request the program makes is recorded in a
 * public field that a test reads afterwards. The answers come from fields a test sets beforehand:
 * queued picks, the create answer and the fixed clock.
 */
#pragma once

#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialog/Desktop.h"
#include "support/FixedClock.h"

namespace spotcard::testing {

// The desktop as the tests see it: records what the program asked of it.
class FakeDesktop final : public dialog::Desktop {
 public:
  void ShowMessage(QWidget*, const QString& text) override { messages.push_back(text.toStdString()); }
  void Beep() override { ++beeps; }
  void OpenWithShell(const std::string& path) override { opened.push_back(path); }
  // Records the duration and then runs onWait, so a test can change files while the program waits;
  // no real time passes.
  void Wait(std::chrono::milliseconds duration) override {
    waits.push_back(duration);
    if (onWait) onWait();
  }
  const cartinfo::Clock& Clock() const override { return clock; }
  // Counts every showing. An empty queue returns nullopt, the same as a queued nullopt.
  std::optional<std::string> PickFile() override {
    ++pickerShown;
    if (picks.empty()) return std::nullopt;
    auto pick = picks.front();
    picks.pop_front();
    return pick;
  }
  // Records each path asked about and answers createAnswer, true unless a test sets it.
  bool ConfirmCreate(const std::string& path) override {
    createPrompts.push_back(path);
    return createAnswer;
  }

  std::vector<std::string> messages;
  int beeps = 0;
  std::vector<std::string> opened;
  std::vector<std::chrono::milliseconds> waits;
  std::function<void()> onWait;
  FixedClock clock;
  std::deque<std::optional<std::string>> picks;  // what the picker returns, in turn
  int pickerShown = 0;
  std::vector<std::string> createPrompts;
  bool createAnswer = true;
};

}  // namespace spotcard::testing
