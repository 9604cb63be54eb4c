#include "controls/MaskLineEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>
#include <utility>

#include "controls/VirtualKey.h"

namespace spotcard::controls {
namespace {

constexpr unsigned kBackspace = 8;

// The engine's code for a key that is not typed as a character.
[[nodiscard]] VirtualKey KeyOf(int qtKey) noexcept {
  switch (qtKey) {
    case Qt::Key_End: return VirtualKey::End;
    case Qt::Key_Home: return VirtualKey::Home;
    case Qt::Key_Left: return VirtualKey::Left;
    case Qt::Key_Up: return VirtualKey::Up;
    case Qt::Key_Right: return VirtualKey::Right;
    case Qt::Key_Down: return VirtualKey::Down;
    case Qt::Key_Insert: return VirtualKey::Insert;
    case Qt::Key_Delete: return VirtualKey::Delete;
    default: return VirtualKey::Other;
  }
}

[[nodiscard]] bool IsEditShortcut(const QKeyEvent& event) {
  for (const auto shortcut : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                              QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo}) {
    if (event.matches(shortcut)) return true;
  }
  return false;
}

// The characters the key press types, or none when it is a command: the text
// counts only without Ctrl, Alt and Meta (Qt Test gives Ctrl+V the text "v"),
// and control characters (Return, Tab, Escape, Delete) are keys, not typing.
[[nodiscard]] QList<uint> TypedCharacters(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const QList<uint> codes = event.text().toUcs4();
  const bool typed = !codes.isEmpty() && std::all_of(codes.begin(), codes.end(), [](uint code) {
    return code >= 0x20 && code != 0x7F;
  });
  return typed ? codes : QList<uint>{};
}

}  // namespace

MaskLineEdit::MaskLineEdit(std::unique_ptr<CMaskEdit> engine, QWidget* parent)
    : QLineEdit(parent), m_engine(std::move(engine)), m_beep([] { QApplication::beep(); }) {
  // Characters from an input method would bypass keyPressEvent and the mask.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  m_engine->Attach(this);
}

MaskLineEdit::~MaskLineEdit() { m_engine->Attach(nullptr); }

void MaskLineEdit::setBeep(BeepFunction beep) { m_beep = std::move(beep); }

void MaskLineEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Decided by key first: Insert and Delete also match the X11 clipboard
  // shortcuts (Shift+Insert paste, Ctrl+Insert copy, Shift+Delete cut).
  if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
    KeyDown(event);
    return;
  }
  if (key == Qt::Key_Backspace) {
    m_engine->OnChar(kBackspace);
    event->accept();
    return;
  }
  if (IsEditShortcut(*event)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (const QList<uint> typed = TypedCharacters(*event); !typed.isEmpty()) {
    for (const uint code : typed) m_engine->OnChar(code);
    event->accept();
    return;
  }

  KeyDown(event);
}

void MaskLineEdit::KeyDown(QKeyEvent* event) {
  // A key the engine passes on reaches the QLineEdit through DefaultKeyDown,
  // which then decides whether the event is accepted.
  QKeyEvent* const outer = std::exchange(m_event, event);
  const unsigned outerKey = std::exchange(m_eventKey, KeyCode(KeyOf(event->key())));
  event->accept();
  m_engine->OnKeyDown(m_eventKey);
  m_event = outer;
  m_eventKey = outerKey;
}

Selection MaskLineEdit::GetSel() const {
  if (hasSelectedText()) return {selectionStart(), selectionEnd()};
  return {cursorPosition(), cursorPosition()};
}

void MaskLineEdit::SetSel(int start, int end) {
  if (start == -1) {
    deselect();
    return;
  }
  const int length = static_cast<int>(text().size());
  start = std::clamp(start, 0, length);
  end = std::clamp(end, 0, length);
  if (start == end)
    setCursorPosition(start);
  else
    setSelection(start, end - start);  // the caret goes to `end`
}

void MaskLineEdit::ScrollCaret() {
  // QLineEdit keeps its cursor in view by itself.
}

void MaskLineEdit::Clear() {
  if (hasSelectedText()) del();
}

void MaskLineEdit::ReplaceSel(std::string_view text) {
  insert(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void MaskLineEdit::DefaultChar(unsigned nChar) {
  if (nChar < 0x20 || nChar == 0x7F) return;  // only typed characters reach here
  const char32_t code = nChar;
  insert(QString::fromUcs4(&code, 1));
}

void MaskLineEdit::DefaultKeyDown(unsigned nKey) {
  if (m_event != nullptr && nKey == m_eventKey) {
    // The operator's own key: the QLineEdit handles it, once.
    QKeyEvent* const event = std::exchange(m_event, nullptr);
    QLineEdit::keyPressEvent(event);
    return;
  }
  // A key the engine sends itself.
  if (nKey == KeyCode(VirtualKey::Left)) setCursorPosition(std::max(0, cursorPosition() - 1));
}

void MaskLineEdit::Beep() {
  if (m_beep) m_beep();
}

}  // namespace spotcard::controls
