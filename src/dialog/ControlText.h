#pragma once

#include <QString>

class QWidget;

namespace spotcard::dialog {

// The whole text of a form control (for a combo box its text field; line
// breaks in Tag1 as "\n"), and setting it, whatever the control's kind.
QString ControlText(const QWidget* control);
void SetControlText(QWidget* control, const QString& text);

}  // namespace spotcard::dialog
