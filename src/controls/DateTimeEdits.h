#pragma once

#include "controls/MaskLineEdit.h"

namespace spotcard::controls {

// The form's start and stop date field: a QLineEdit shaped by CDateEdit, laid
// out "mm/dd/yyyy". Typing digits from the left fills it, the caret steps over
// each "/" by itself, refused digits are dropped (silently where only the
// range is wrong), Backspace and Delete leave spaces.
//
//   auto* startDate = new DateLineEdit(form);
//   startDate->setText("07/04/2017");     // from the loaded record
//   startDate->setBeep([&] { ui.beep(); });  // optional; default QApplication::beep()
//   record.startDate = startDate->text().toStdString();
class DateLineEdit final : public MaskLineEdit {
  Q_OBJECT

 public:
  explicit DateLineEdit(QWidget* parent = nullptr);
};

// The form's start and stop time field: a QLineEdit shaped by CTimeEdit, laid
// out "hh:mm:ss" on the 24-hour clock; used exactly like DateLineEdit.
class TimeLineEdit final : public MaskLineEdit {
  Q_OBJECT

 public:
  explicit TimeLineEdit(QWidget* parent = nullptr);
};

}  // namespace spotcard::controls
