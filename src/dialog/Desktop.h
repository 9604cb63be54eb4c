#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "cartinfo/CartDate.h"

class QString;
class QWidget;

namespace spotcard::dialog {

// Everything the program does to the operator's desktop beyond its own
// widgets. The program uses QtDesktop; tests put a fake here to observe
// messages and launches without modal boxes, sleeps or real clocks.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // A warning box with one OK button, owned by `owner`; returns when closed.
  virtual void ShowMessage(QWidget* owner, const QString& text) = 0;
  virtual void Beep() = 0;
  // The desktop's "open" action for the file; the result is not awaited.
  virtual void OpenWithShell(const std::string& path) = 0;
  // Blocks the calling (user-interface) thread.
  virtual void Wait(std::chrono::milliseconds duration) = 0;
  virtual const cartinfo::Clock& Clock() const = 0;
  // The open-file picker; nullopt when the operator cancels.
  virtual std::optional<std::string> PickFile() = 0;
  // Asked for a picked name that does not exist: create it?
  virtual bool ConfirmCreate(const std::string& path) = 0;
};

}  // namespace spotcard::dialog
