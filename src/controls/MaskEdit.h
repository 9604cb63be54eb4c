#pragma once

#include <string>

#include "controls/EditBox.h"
#include "controls/VirtualKey.h"

namespace spotcard::controls {

// The masked edit engine: shapes the keyboard input of one single-line edit
// box so that only what the mask allows can be typed, always overwriting the
// character at the caret. The separators of the literal template are typed by
// the engine itself, so the caret steps over them, and Backspace and Delete
// leave a space instead of removing a character, so the field keeps its
// length. With the mask off the box behaves as a plain edit.
//
// The engine never reads the box's text and never sees text set from outside:
// it shapes keystrokes only. Refusals are answered by EditBox::Beep or are
// silent; nothing is thrown or returned. Subclasses (CDateEdit, CTimeEdit)
// switch the mask on in their constructors.
class CMaskEdit {
 public:
  CMaskEdit() = default;
  virtual ~CMaskEdit() = default;
  CMaskEdit(const CMaskEdit&) = delete;
  CMaskEdit& operator=(const CMaskEdit&) = delete;

  // Binds the engine to the box whose keystrokes it handles; the box must
  // outlive the engine or be detached with nullptr. Without a box the
  // handlers do nothing.
  void Attach(EditBox* box) noexcept { m_pBox = box; }

  // A typed character (WM_CHAR): printable characters (codes 32 to 126) and
  // Backspace (8) are shaped by the mask; any other code is passed to the box
  // unchecked. The repeat count and the flags are not used.
  void OnChar(unsigned nChar, unsigned nRepCnt = 1, unsigned nFlags = 0);
  // A pressed key (WM_KEYDOWN, a VirtualKey code). With the mask on, Insert
  // does nothing and Delete leaves a space; other keys go to the box.
  void OnKeyDown(unsigned nChar, unsigned nRepCnt = 1, unsigned nFlags = 0);

  // What has been typed into this field, over "01/01/2000": empty until the
  // first OnChar, ten characters from then on.
  [[nodiscard]] const std::string& Shadow() const noexcept { return m_strShadow; }

 protected:
  // May `nChar` be typed at the caret? Collapses a selection to its start and
  // may first type a literal at the caret; in a time field it may correct the
  // hour's units digit. Beeps for a refusal that the mask alphabet beeps for.
  [[nodiscard]] bool CheckChar(unsigned nChar);
  // Types `nChar` as the operator would, but without CheckChar and without
  // stepping over a following literal: it overwrites the character at the
  // caret and the caret moves on.
  void SendChar(unsigned nChar);

  bool m_bUseMask = false;
  bool m_bIsDate = false;
  std::string m_strShadow;
  std::string m_strMask;
  std::string m_strLiteral;
  std::string m_strValidChars;
  bool m_bSendingChar = false;

 private:
  // Sends a key to this engine as if it were pressed (SendMessage WM_KEYDOWN).
  void SendKeyDown(VirtualKey key) { OnKeyDown(KeyCode(key)); }
  [[nodiscard]] bool CheckDigitRule(int p, char digit, Selection caret);
  void SetShadowAt(int pos, char c) noexcept;

  EditBox* m_pBox = nullptr;
};

}  // namespace spotcard::controls
