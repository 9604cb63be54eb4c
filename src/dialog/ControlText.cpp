/*
 * Reads and writes a form control's text by trying each supported widget class in turn with
 * qobject_cast and using that class's own text accessor.
 */
#include "dialog/ControlText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "dialog/TypingLimit.h"

namespace spotcard::dialog {

QString ControlText(const QWidget* control) {
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(control)) return text->toPlainText();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  // Any other widget, or a null pointer, reads as an empty string.
  return {};
}

void SetControlText(QWidget* control, const QString& text) {
  // A combo box takes the text into its edit field only, so its list of items stays unchanged;
  // widgets of other classes are left untouched.
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setEditText(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    SetWholeText(edit, text);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    plain->setPlainText(text);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
  }
}

}  // namespace spotcard::dialog
