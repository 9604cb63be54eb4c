/*
 * Builds a form's widgets from a control table: each entry is made as the widget of its kind,
 * named, placed by converting its dialog-unit rectangle to pixels with the form's font, and
 * recorded by id. Buddies and the tab chain are set only after the whole table is built, because a
 * label comes before the control it names. The form then gets a fixed size from the table's size.
 */
#include "dialog/FormBuilder.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "controls/DateTimeEdits.h"
#include "dialog/ProgramIcon.h"
#include "dialog/Tag1Edit.h"
#include "dialog/TypingLimit.h"

namespace spotcard::dialog {
namespace {

constexpr int kIconPixels = 32;
// A left-aligned label widens by at most this many units; a right-aligned one grows leftward but
// stops this many units from the form's left edge.
constexpr int kLabelMargin = 2;  // dialog units a label may grow by

QLabel* MakeLabel(QWidget* form, const ControlSpec& control) {
  auto* label = new QLabel(QString::fromUtf8(control.text.data(), static_cast<qsizetype>(control.text.size())), form);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment((control.align == Align::Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  return label;
}

QComboBox* MakeCombo(QWidget* form, const ControlSpec& control, const DialogUnits& units) {
  auto* combo = new QComboBox(form);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);  // Enter adds nothing to the list
  combo->setDuplicatesEnabled(true);
  combo->setCompleter(nullptr);  // typed text is not completed from the list
  // Lifts the line edit's default limit of 32767 characters, so the combo's text field takes text
  // of any length.
  combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
  // The table gives the height of the dropped list: rows that fit below the
  // closed box.
  const int listPixels = units.Y(control.rect.h - kComboClosedHeight);
  const int rowPixels = std::max(1, QFontMetrics(combo->font()).height());
  // E.g. the category list is 229 - 14 = 215 units; with a base height of 16 that is 215 * 16 / 8
  // = 430 px, so 26 rows of 16 px. At least one row is shown even when the table height is below
  // the closed height.
  combo->setMaxVisibleItems(std::max(1, listPixels / rowPixels));
  return combo;
}

QWidget* MakeControl(QWidget* form, const ControlSpec& control, const DialogUnits& units) {
  const QString text = QString::fromUtf8(control.text.data(), static_cast<qsizetype>(control.text.size()));
  switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::Value:
      return MakeLabel(form, control);
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(form);
      // An edit whose table limit is 0 gets kDefaultTypingLimit instead.
      SetTypingLimit(edit, control.limit > 0 ? control.limit : kDefaultTypingLimit);
      return edit;
    }
    case ControlKind::Combo:
      return MakeCombo(form, control, units);
    case ControlKind::DateEdit:
      return new controls::DateLineEdit(form);
    case ControlKind::TimeEdit:
      return new controls::TimeLineEdit(form);
    case ControlKind::MultiLineEdit:
      return new Tag1Edit(form);
    case ControlKind::DefaultButton:
    case ControlKind::Button: {
      auto* button = new QPushButton(text, form);
      // Only the DefaultButton kind becomes the dialog's default, which Enter presses.
      button->setDefault(control.kind == ControlKind::DefaultButton);
      return button;
    }
    case ControlKind::Icon: {
      auto* icon = new QLabel(form);
      // The icon is drawn at 32 x 32 pixels whatever the font; PixelRect sizes its widget to
      // match.
      icon->setPixmap(ProgramIcon().pixmap(kIconPixels, kIconPixels));
      return icon;
    }
  }
  return nullptr;
}

// The few labels that the desktop's font writes wider than their box grow
// away from their text's anchor (into the form's margin on the left, into the
// gap before the next control on the right) instead of being cut off.
void FitLabel(QRect& pixels, const QLabel* label, const ControlSpec& control, const DialogUnits& units) {
  QString text = label->text();
  // During BuildControls no buddy is set yet, so control.buddy decides; for labels with a buddy,
  // '&' marks the mnemonic and is left out of the measured width.
  if (label->buddy() != nullptr || control.buddy != 0) text.remove(QLatin1Char('&'));
  // The extra pixel is a margin; a label whose text already fits keeps its box.
  const int needed = QFontMetrics(label->font()).horizontalAdvance(text) + 1;
  if (needed <= pixels.width()) return;
  if (control.align == Align::Right) {
    // E.g. right edge at 105 px and 120 px needed: 106 - 120 = -14, so the left edge becomes X(2),
    // which is 4 px with a base width of 7.
    pixels.setLeft(std::max(units.X(kLabelMargin), pixels.right() + 1 - needed));
  } else {
    pixels.setWidth(std::min(needed, pixels.width() + units.X(kLabelMargin)));
  }
}

QRect PixelRect(const ControlSpec& control, const DialogUnits& units, const QWidget* widget) {
  DluRect rect = control.rect;
  // A combo's table height is its dropped list, so its widget gets only the closed height.
  if (control.kind == ControlKind::Combo) rect.h = kComboClosedHeight;
  QRect pixels = units.ToPixels(rect);
  if (control.kind == ControlKind::Icon) pixels.setSize({kIconPixels, kIconPixels});
  // MakeLabel makes every Label kind, so the widget here is a QLabel.
  if (control.kind == ControlKind::Label) FitLabel(pixels, static_cast<const QLabel*>(widget), control, units);
  return pixels;
}

}  // namespace

BuiltControls BuildControls(QWidget* form, std::span<const ControlSpec> table, const DluRect& size) {
  // Positions come from the form's font at this moment, so the font must be set before the call;
  // later font changes do not move the controls.
  const DialogUnits units(form->font());
  BuiltControls built;
  std::vector<std::pair<QLabel*, int>> buddies;
  for (const ControlSpec& control : table) {
    QWidget* widget = MakeControl(form, control, units);
    widget->setObjectName(QString::fromUtf8(control.objectName.data(), static_cast<qsizetype>(control.objectName.size())));
    widget->setGeometry(PixelRect(control, units, widget));
    // Labels with kIdStatic are kept out of byId; a label with its own id, such as 1012, is stored
    // like any control, and a repeated id would replace the earlier widget.
    if (control.id != kIdStatic) built.byId[control.id] = widget;
    if (control.kind == ControlKind::Label && control.buddy != 0)
      buddies.emplace_back(static_cast<QLabel*>(widget), control.buddy);
    if (IsTabStop(control.kind)) built.tabOrder.push_back(widget);
  }
  // at() throws std::out_of_range if a buddy id names no control with an id of its own.
  for (const auto& [label, id] : buddies) label->setBuddy(built.byId.at(id));
  // Links each tab stop to the next, so Tab follows the table's order.
  for (std::size_t i = 1; i < built.tabOrder.size(); ++i)
    QWidget::setTabOrder(built.tabOrder[i - 1], built.tabOrder[i]);
  // E.g. kFormSize gives 385 x 415 units, converted by the same rounding as the controls.
  form->setFixedSize(units.ToPixels(size.w, size.h));
  return built;
}

}  // namespace spotcard::dialog
