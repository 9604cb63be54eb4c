#pragma once

#include <QWidget>
#include <map>
#include <span>

#include "dialog/DialogUnits.h"
#include "dialog/FormTable.h"

namespace spotcard::dialog {

// The widgets of one table, by control id. Labels get no id of their own
// unless the table gives one.
struct BuiltControls {
  std::map<int, QWidget*> byId;
  std::vector<QWidget*> tabOrder;  // the inputs and buttons in table order
};

// Creates the widgets of `table` on `form` at their positions in the form's
// dialog units, makes each label the buddy of its control, sets the tab order
// to the table's order and sizes the form to `size`. Masked date and time
// fields, the Tag1 field, edits with typing limits and unsorted editable
// combo boxes are made as the table's kinds say.
BuiltControls BuildControls(QWidget* form, std::span<const ControlSpec> table, const DluRect& size);

}  // namespace spotcard::dialog
