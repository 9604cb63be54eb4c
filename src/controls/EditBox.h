#pragma once

#include <string_view>

namespace spotcard::controls {

// A selection in an edit box, in characters from 0 at the left. `start` is not
// greater than `end`; they are equal when there is only a caret.
struct Selection {
  int start = 0;
  int end = 0;
  bool operator==(const Selection&) const = default;
};

// What the masked edit engine needs of the single-line edit box it shapes.
// Every operation acts at once, on the box's own text, caret and selection.
// The Qt widgets implement it over a QLineEdit; tests use ModelEditBox.
class EditBox {
 public:
  virtual ~EditBox() = default;

  // The current selection (EM_GETSEL).
  [[nodiscard]] virtual Selection GetSel() const = 0;
  // Places the selection with its caret at `end`, both clamped to the text
  // (EM_SETSEL). A `start` of -1 removes any selection and leaves the caret.
  virtual void SetSel(int start, int end) = 0;
  // Brings the caret into view (EM_SCROLLCARET).
  virtual void ScrollCaret() = 0;
  // Deletes the selected characters; nothing without a selection (WM_CLEAR).
  virtual void Clear() = 0;
  // Replaces the selection, or inserts at the caret, with `text`; the edit is
  // not undoable (EM_REPLACESEL).
  virtual void ReplaceSel(std::string_view text) = 0;
  // The box's own handling of the character now being handled, as a plain
  // edit does it: a character is inserted at the caret, replacing a selection.
  virtual void DefaultChar(unsigned nChar) = 0;
  // The box's own handling of the key now being handled (a VirtualKey code);
  // VirtualKey::Left moves the caret one position left.
  virtual void DefaultKeyDown(unsigned nKey) = 0;
  // The simple beep.
  virtual void Beep() = 0;
};

}  // namespace spotcard::controls
