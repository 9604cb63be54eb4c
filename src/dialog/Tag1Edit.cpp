/*
 * Routes Return and Enter by their modifier before the base editor sees them; every other key
 * keeps the editor's default handling.
 */
#include "dialog/Tag1Edit.h"

#include <QKeyEvent>

namespace spotcard::dialog {

Tag1Edit::Tag1Edit(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void Tag1Edit::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // This must come before the plain-Enter branch, since `enter` is also true while Ctrl is held.
  if (enter && (event->modifiers() & Qt::ControlModifier)) {
    insertPlainText(QStringLiteral("\n"));
    event->accept();
    return;
  }
  if (enter) {
    event->ignore();  // reaches the dialog, which presses its default button
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

}  // namespace spotcard::dialog
