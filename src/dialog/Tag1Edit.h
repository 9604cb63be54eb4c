#pragma once

#include <QPlainTextEdit>

namespace spotcard::dialog {

// The multi-line Tag1 field. Enter is the form's (it presses OK); Ctrl+Enter
// breaks the line; Tab moves on to the next control.
class Tag1Edit final : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit Tag1Edit(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace spotcard::dialog
