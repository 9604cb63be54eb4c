#pragma once

#include <string>
#include <string_view>

#include "controls/EditBox.h"

namespace spotcard::controls {

// A single line of text with a caret and a selection, answering the EditBox
// operations as a platform edit box in insert mode does; it counts beeps.
// Tests and the fuzzer run the mask engine against it. Text is bytes.
class ModelEditBox final : public EditBox {
 public:
  ModelEditBox() = default;
  // `text` with the selection from `anchor` to the caret (both clamped).
  ModelEditBox(std::string text, int anchor, int caret);

  // Sets the whole text from outside, as a form does; the caret goes to 0.
  void SetText(std::string text);

  [[nodiscard]] const std::string& Text() const noexcept { return m_text; }
  [[nodiscard]] int Caret() const noexcept { return m_caret; }
  [[nodiscard]] int BeepCount() const noexcept { return m_beeps; }

  [[nodiscard]] Selection GetSel() const override;
  void SetSel(int start, int end) override;
  void ScrollCaret() override {}
  void Clear() override;
  void ReplaceSel(std::string_view text) override;
  // Printable characters and codes from 128 up are inserted; Backspace
  // deletes the selection or the character before the caret; other control
  // characters do nothing.
  void DefaultChar(unsigned nChar) override;
  // Left, Right, Home and End move the caret and drop the selection; Delete
  // deletes the selection or the character at the caret; other keys do
  // nothing.
  void DefaultKeyDown(unsigned nKey) override;
  void Beep() override { ++m_beeps; }

 private:
  [[nodiscard]] int Clamp(int pos) const noexcept;
  void MoveCaret(int pos) noexcept;

  std::string m_text;
  int m_anchor = 0;  // the selection is [min(anchor, caret), max(anchor, caret))
  int m_caret = 0;
  int m_beeps = 0;
};

}  // namespace spotcard::controls
