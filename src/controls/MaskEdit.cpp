#include "controls/MaskEdit.h"

#include <cstddef>

#include "controls/CharClass.h"
#include "controls/DateTimeRules.h"
#include "controls/MaskAlphabet.h"

namespace spotcard::controls {
namespace {

// What the shadow holds before anything has been typed, in date and time
// fields alike; its length is the longest field the engine remembers.
constexpr const char* kShadowStart = "01/01/2000";
constexpr unsigned kBackspace = 8;

[[nodiscard]] bool IsBelow(int pos, const std::string& text) noexcept {
  return pos >= 0 && static_cast<std::size_t>(pos) < text.size();
}

}  // namespace

void CMaskEdit::SetShadowAt(int pos, char c) noexcept {
  // A mask longer than the shadow types on past it without being remembered.
  if (IsBelow(pos, m_strShadow)) m_strShadow[static_cast<std::size_t>(pos)] = c;
}

bool CMaskEdit::CheckChar(unsigned nChar) {
  if (!m_bUseMask) return true;
  if (!IsPrintable(nChar)) return true;
  if (m_pBox == nullptr) return false;
  EditBox& box = *m_pBox;

  // A typed character never deletes a selection: collapse it to its start.
  Selection sel = box.GetSel();
  box.SetSel(-1, 0);
  box.ScrollCaret();
  box.SetSel(sel.start, sel.start);
  box.ScrollCaret();
  sel = box.GetSel();
  int p = sel.end;

  if (!IsBelow(p, m_strMask)) {
    box.Beep();
    return false;
  }

  // Standing on a separator: type it first, so the caret steps over it. It
  // stays typed even when the character is then refused.
  if (IsBelow(p, m_strLiteral) && m_strLiteral[static_cast<std::size_t>(p)] != '_') {
    SendChar(static_cast<unsigned char>(m_strLiteral[static_cast<std::size_t>(p)]));
    sel = box.GetSel();
    p = sel.end;
  }

  if (!m_strValidChars.empty() && m_strValidChars.find(static_cast<char>(nChar)) != std::string::npos)
    return true;

  // A separator at the mask's last position leaves no position to type at.
  if (!IsBelow(p, m_strMask)) {
    box.Beep();
    return false;
  }
  switch (MaskAdmits(m_strMask[static_cast<std::size_t>(p)], nChar)) {
    case MaskVerdict::Accept:
      return true;
    case MaskVerdict::CheckRule:
      return CheckDigitRule(p, static_cast<char>(nChar), sel);
    case MaskVerdict::RefuseSilently:
      return false;
    case MaskVerdict::RefuseWithBeep:
      break;
  }
  box.Beep();
  return false;
}

bool CMaskEdit::CheckDigitRule(int p, char digit, Selection caret) {
  const auto pos = static_cast<std::size_t>(p);
  if (m_bIsDate) return DateDigitAllowed(pos, digit, m_strShadow);

  if (NeedsHourCorrection(pos, digit, m_strShadow)) {
    // A "2" over the hour's tens digit would leave 24 to 29: make the units
    // digit 3 first, on screen too, without going through the typing steps.
    SetShadowAt(1, '3');
    EditBox& box = *m_pBox;
    box.SetSel(1, 2);
    box.ScrollCaret();
    box.ReplaceSel("3");
    box.SetSel(caret.start, caret.end);
    box.ScrollCaret();
  }
  return TimeDigitAllowed(pos, digit, m_strShadow);
}

void CMaskEdit::OnChar(unsigned nChar, unsigned /*nRepCnt*/, unsigned /*nFlags*/) {
  if (m_pBox == nullptr) return;
  EditBox& box = *m_pBox;

  if (m_strShadow.empty()) m_strShadow = kShadowStart;
  if (!m_bSendingChar && !CheckChar(nChar)) return;

  if (m_bUseMask) {
    if (IsPrintable(nChar)) {
      // Overwrite: remove the character at the caret, and the default
      // processing below inserts the new one in its place.
      const Selection sel = box.GetSel();
      box.SetSel(sel.start, sel.end + 1);
      box.ScrollCaret();
      box.Clear();
      SetShadowAt(sel.end, static_cast<char>(nChar));
    } else if (nChar == kBackspace) {
      const Selection sel = box.GetSel();
      if (sel.start != sel.end || sel.start < 1 || static_cast<std::size_t>(sel.start) > m_strShadow.size()) {
        box.Beep();
        return;
      }
      SendKeyDown(VirtualKey::Left);
      if (m_strLiteral.empty()) return;
      // Blank the character before the caret and come back to it.
      SendChar(' ');
      SendKeyDown(VirtualKey::Left);
      return;
    }
  }

  box.DefaultChar(nChar);

  if (m_bSendingChar || !m_bUseMask || m_strLiteral.empty()) return;
  // Step over the separator that follows the position just typed.
  const Selection sel = box.GetSel();
  if (!IsBelow(sel.end, m_strLiteral)) return;
  const char literal = m_strLiteral[static_cast<std::size_t>(sel.end)];
  if (literal == '_') return;
  SendChar(static_cast<unsigned char>(literal));
}

void CMaskEdit::OnKeyDown(unsigned nChar, unsigned /*nRepCnt*/, unsigned /*nFlags*/) {
  if (m_pBox == nullptr) return;
  EditBox& box = *m_pBox;

  if (!m_bUseMask) {
    box.DefaultKeyDown(nChar);
    return;
  }
  if (nChar == KeyCode(VirtualKey::Insert)) return;  // the field is always in overwrite mode
  if (nChar == KeyCode(VirtualKey::Delete)) {
    const Selection sel = box.GetSel();
    if (sel.start != sel.end || sel.start < 0 || !IsBelow(sel.start, m_strShadow) ||
        !IsBelow(sel.start, m_strMask)) {
      box.Beep();
      return;
    }
    if (m_strLiteral.empty()) return;
    // Blank the character at the caret and come back to it.
    SendChar(' ');
    SendKeyDown(VirtualKey::Left);
    return;
  }
  box.DefaultKeyDown(nChar);
}

void CMaskEdit::SendChar(unsigned nChar) {
  m_bSendingChar = true;
  OnChar(nChar, 1, 0);
  m_bSendingChar = false;
}

}  // namespace spotcard::controls
