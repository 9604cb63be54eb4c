/*
 * Builds the date and time line edits by handing MaskLineEdit a newly created CDateEdit or
 * CTimeEdit engine, held in a unique_ptr.
 */
#include "controls/DateTimeEdits.h"

#include <memory>

#include "controls/DateEdit.h"
#include "controls/TimeEdit.h"

namespace spotcard::controls {

DateLineEdit::DateLineEdit(QWidget* parent) : MaskLineEdit(std::make_unique<CDateEdit>(), parent) {}

TimeLineEdit::TimeLineEdit(QWidget* parent) : MaskLineEdit(std::make_unique<CTimeEdit>(), parent) {}

}  // namespace spotcard::controls
