#pragma once

#include <QRect>
#include <QSize>

#include "dialog/FormTable.h"

class QFont;

namespace spotcard::dialog {

// Dialog units of a font, as desktop dialog templates measure them: one
// horizontal unit is a quarter of the average width of "A".."Z", "a".."z",
// one vertical unit an eighth of the font's height.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  DialogUnits(int baseWidth, int baseHeight) : m_baseWidth(baseWidth), m_baseHeight(baseHeight) {}

  int X(int dlu) const;
  int Y(int dlu) const;
  // Edges are converted, not sizes, so that controls that touch in dialog
  // units touch in pixels and never overlap through rounding.
  QRect ToPixels(const DluRect& rect) const;
  QSize ToPixels(int w, int h) const { return {X(w), Y(h)}; }

  int baseWidth() const { return m_baseWidth; }
  int baseHeight() const { return m_baseHeight; }

 private:
  int m_baseWidth;
  int m_baseHeight;
};

}  // namespace spotcard::dialog
