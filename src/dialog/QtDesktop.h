#pragma once

#include "dialog/Desktop.h"

namespace spotcard::dialog {

// The real desktop: QMessageBox, QApplication::beep, QDesktopServices,
// QFileDialog, a blocking sleep and the system clock.
class QtDesktop final : public Desktop {
 public:
  void ShowMessage(QWidget* owner, const QString& text) override;
  void Beep() override;
  void OpenWithShell(const std::string& path) override;
  void Wait(std::chrono::milliseconds duration) override;
  const cartinfo::Clock& Clock() const override;
  std::optional<std::string> PickFile() override;
  bool ConfirmCreate(const std::string& path) override;
};

// The caption of the program's message boxes: the executable's base name.
QString ProgramTitle();

}  // namespace spotcard::dialog
