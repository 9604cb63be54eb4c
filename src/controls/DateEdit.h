#pragma once

#include "controls/MaskEdit.h"

namespace spotcard::controls {

// The date field, month/day/year as "mm/dd/yyyy": digits only, the month's
// tens digit 0 or 1 (units at most 2 after a 1), the day's tens digit 0 to 3
// (units at most 1 after a 3), every year; the "/" are typed by the field.
class CDateEdit : public CMaskEdit {
 public:
  CDateEdit();
};

}  // namespace spotcard::controls
