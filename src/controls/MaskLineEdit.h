#pragma once

#include <QLineEdit>
#include <functional>
#include <memory>

#include "controls/EditBox.h"
#include "controls/MaskEdit.h"

class QKeyEvent;

namespace spotcard::controls {

// A QLineEdit whose keyboard input is shaped by a masked edit engine
// (CMaskEdit). The base of DateLineEdit and TimeLineEdit; see DateTimeEdits.h.
//
// Key routing: a printable character and Backspace are typed through the
// engine; Delete (with any modifier) and Insert (with any modifier) are the
// engine's keys, so Shift+Delete behaves like Delete and Shift+Insert and
// Ctrl+Insert do nothing; the clipboard shortcuts (copy, cut, paste, select
// all, undo, redo) go to the QLineEdit untouched and behave as in a plain
// edit; a typed character beyond ASCII is inserted without a check; every
// other key (arrows, Home, End, Return, Escape, ...) passes the engine on to
// the QLineEdit. Input methods are switched off so that every character
// arrives as a key press.
//
// text() and setText() are the QLineEdit's own: setting the text from outside
// is not seen by the engine (its record of what was typed stays as it is).
class MaskLineEdit : public QLineEdit, private EditBox {
  Q_OBJECT

 public:
  using BeepFunction = std::function<void()>;

  ~MaskLineEdit() override;

  // Replaces what a refusal does, by default QApplication::beep(); an empty
  // function makes refusals silent. Tests count beeps through it.
  void setBeep(BeepFunction beep);

  // The engine, for reading what has been typed (CMaskEdit::Shadow).
  [[nodiscard]] const CMaskEdit& engine() const noexcept { return *m_engine; }

 protected:
  MaskLineEdit(std::unique_ptr<CMaskEdit> engine, QWidget* parent);

  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Hands a key press that is not typing to the engine's OnKeyDown.
  void KeyDown(QKeyEvent* event);

  // EditBox, over this QLineEdit.
  [[nodiscard]] Selection GetSel() const override;
  void SetSel(int start, int end) override;
  void ScrollCaret() override;
  void Clear() override;
  void ReplaceSel(std::string_view text) override;
  void DefaultChar(unsigned nChar) override;
  void DefaultKeyDown(unsigned nKey) override;
  void Beep() override;

  std::unique_ptr<CMaskEdit> m_engine;
  BeepFunction m_beep;
  // The key press now being handled and its key code, so that the engine's
  // default processing of that key reaches the QLineEdit once.
  QKeyEvent* m_event = nullptr;
  unsigned m_eventKey = 0;
};

}  // namespace spotcard::controls
