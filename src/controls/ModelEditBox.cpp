/*
 * Implements the EditBox operations over a byte string with an anchor and a caret, clamped to the
 * text on every change. The selection is the range between the two, and typed characters,
 * Backspace and Delete all edit through ReplaceSel and Clear, so every edit shares one path and
 * leaves the caret after the change with no selection.
 */
#include "controls/ModelEditBox.h"

#include <algorithm>
#include <utility>

#include "controls/CharClass.h"
#include "controls/VirtualKey.h"

namespace spotcard::controls {

ModelEditBox::ModelEditBox(std::string text, int anchor, int caret) : m_text(std::move(text)) {
  SetSel(anchor, caret);
}

void ModelEditBox::SetText(std::string text) {
  m_text = std::move(text);
  // Setting the text drops any selection along with moving the caret, so no stale range can point
  // past a shorter text.
  MoveCaret(0);
}

int ModelEditBox::Clamp(int pos) const noexcept {
  return std::clamp(pos, 0, static_cast<int>(m_text.size()));
}

// Setting the anchor to the caret is what drops the selection.
void ModelEditBox::MoveCaret(int pos) noexcept {
  m_caret = Clamp(pos);
  m_anchor = m_caret;
}

Selection ModelEditBox::GetSel() const {
  return {std::min(m_anchor, m_caret), std::max(m_anchor, m_caret)};
}

void ModelEditBox::SetSel(int start, int end) {
  // A start of -1 only drops the selection and keeps the caret where it was.
  if (start == -1) {
    m_anchor = m_caret;
    return;
  }
  m_anchor = Clamp(start);
  m_caret = Clamp(end);
}

void ModelEditBox::Clear() { ReplaceSel({}); }

void ModelEditBox::ReplaceSel(std::string_view text) {
  const Selection sel = GetSel();
  // For example, text "abcd" with selection [1,3) and ReplaceSel("x") gives "axd" with the caret
  // at 2.
  m_text.replace(static_cast<std::size_t>(sel.start), static_cast<std::size_t>(sel.end - sel.start), text);
  MoveCaret(sel.start + static_cast<int>(text.size()));
}

void ModelEditBox::DefaultChar(unsigned nChar) {
  // Codes 128 to 255 are stored as a single byte each.
  if (IsPrintable(nChar) || (nChar >= 0x80 && nChar <= 0xFF)) {
    const char c = static_cast<char>(nChar);
    ReplaceSel(std::string_view(&c, 1));
  } else if (nChar == 8) {
    const Selection sel = GetSel();
    // With no selection, Backspace selects the byte before the caret and clears it; at position 0
    // it does nothing and nothing beeps.
    if (sel.start == sel.end) {
      if (sel.start == 0) return;
      SetSel(sel.start - 1, sel.start);
    }
    Clear();
  }
}

void ModelEditBox::DefaultKeyDown(unsigned nKey) {
  switch (static_cast<VirtualKey>(nKey)) {
    case VirtualKey::Left:
      MoveCaret(m_caret - 1);
      break;
    case VirtualKey::Right:
      MoveCaret(m_caret + 1);
      break;
    case VirtualKey::Home:
      MoveCaret(0);
      break;
    case VirtualKey::End:
      MoveCaret(static_cast<int>(m_text.size()));
      break;
    case VirtualKey::Delete: {
      const Selection sel = GetSel();
      // At the end of the text the end clamps back to the caret, so the selection stays empty and
      // Clear removes nothing.
      if (sel.start == sel.end) SetSel(sel.start, sel.start + 1);
      Clear();
      break;
    }
    default:
      break;
  }
}

}  // namespace spotcard::controls
