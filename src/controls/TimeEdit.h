#pragma once

#include "controls/MaskEdit.h"

namespace spotcard::controls {

// The time field on the 24-hour clock, "hh:mm:ss": digits only, the hour's
// tens digit 0 to 2 (units at most 3 after a 2; a 2 typed over the tens digit
// first turns a typed units digit of 4 to 9 into 3), the tens digit of the
// minutes and seconds 0 to 5; the ":" are typed by the field.
class CTimeEdit : public CMaskEdit {
 public:
  CTimeEdit();
};

}  // namespace spotcard::controls
