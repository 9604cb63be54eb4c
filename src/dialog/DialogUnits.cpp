/*
 * Converts dialog units to pixels from a font's average letter width and line height, rounding
 * each product to the nearest pixel.
 */
#include "dialog/DialogUnits.h"

#include <QFont>
#include <QFontMetrics>

namespace spotcard::dialog {
namespace {

// Rounds value * numerator / denominator half away from zero in 64-bit arithmetic, e.g. MulDiv(5,
// 7, 4) = (35 + 2) / 4 = 9 for 8.75.
int MulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int alphabet =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // E.g. 338 px for all 52 letters: 338 / 26 = 13 is twice the average, and (13 + 1) / 2 = 7
  // rounds 6.5 up.
  m_baseWidth = (alphabet / 26 + 1) / 2;  // the average of 52, rounded
  m_baseHeight = metrics.height();
}

int DialogUnits::X(int dlu) const { return MulDiv(dlu, m_baseWidth, 4); }
int DialogUnits::Y(int dlu) const { return MulDiv(dlu, m_baseHeight, 8); }

QRect DialogUnits::ToPixels(const DluRect& rect) const {
  const int left = X(rect.x);
  const int top = Y(rect.y);
  return QRect(left, top, X(rect.x + rect.w) - left, Y(rect.y + rect.h) - top);
}

}  // namespace spotcard::dialog
