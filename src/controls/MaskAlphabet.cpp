/*
 * Maps a mask character and a typed character to a verdict. Most positions accept, or refuse with
 * a beep, through acceptIf. A "0" passes digits on to the date or time rule, and a "9" drops
 * non-digits without a beep. An unknown mask character refuses everything.
 */
#include "controls/MaskAlphabet.h"

#include "controls/CharClass.h"

namespace spotcard::controls {

MaskVerdict MaskAdmits(char maskChar, unsigned nChar) noexcept {
  const auto acceptIf = [](bool ok) { return ok ? MaskVerdict::Accept : MaskVerdict::RefuseWithBeep; };
  const bool space = nChar == ' ';
  switch (maskChar) {
    case '0':
      // CheckRule is not an acceptance: the caller must still apply the date or time rule for this
      // position.
      return IsDigit(nChar) ? MaskVerdict::CheckRule : MaskVerdict::RefuseWithBeep;
    case '9':
      return IsDigit(nChar) ? MaskVerdict::Accept : MaskVerdict::RefuseSilently;
    case '#':
      return acceptIf(IsDigit(nChar) || space);
    case 'L':
      return acceptIf(IsLetter(nChar));
    case '?':
      return acceptIf(IsLetter(nChar) || space);
    case 'A':
      return acceptIf(IsLetter(nChar) || IsDigit(nChar));
    case 'a':
      return acceptIf(IsLetter(nChar) || IsDigit(nChar) || space);
    case '&':
      return acceptIf(IsPrintable(nChar));
    default:
      return MaskVerdict::RefuseWithBeep;
  }
}

}  // namespace spotcard::controls
