// The form's layout, tab order, access keys, window menu and about box.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "dialog/CAboutDlg.h"
#include "dialog/DialogUnits.h"
#include "dialog/FormTable.h"
#include "support/FormFixture.h"

namespace spotcard::testing {
namespace {

using dialog::ControlKind;
using dialog::kFormControls;

// Looks up each table control by object name. A missing one records a failure and is left out, so
// the caller's size assertion fails instead of a null pointer being used later.
std::vector<QWidget*> TableWidgets(const QWidget& form) {
  std::vector<QWidget*> widgets;
  for (const auto& control : kFormControls) {
    QWidget* widget = form.findChild<QWidget*>(QString::fromLatin1(control.objectName.data(), control.objectName.size()));
    EXPECT_NE(widget, nullptr) << control.objectName;
    if (widget) widgets.push_back(widget);
  }
  return widgets;
}

// The size is compared in dialog units through the form's font. Each control must lie inside the
// form, have a width and touch no other control; j starts at i + 1, so each pair is checked once.
TEST(FormLayout, ControlsLieInsideTheFormAndNeverOverlap) {
  FormFixture fixture;
  const auto form = fixture.Open();
  const dialog::DialogUnits units(form->font());
  EXPECT_EQ(form->size(), units.ToPixels(385, 415));
  const std::vector<QWidget*> widgets = TableWidgets(*form);
  ASSERT_EQ(widgets.size(), kFormControls.size());
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    SCOPED_TRACE(widgets[i]->objectName().toStdString());
    EXPECT_TRUE(form->rect().contains(widgets[i]->geometry()));
    EXPECT_GT(widgets[i]->width(), 0);
    for (std::size_t j = i + 1; j < widgets.size(); ++j)
      EXPECT_FALSE(widgets[i]->geometry().intersects(widgets[j]->geometry()))
          << "overlaps " << widgets[j]->objectName().toStdString();
  }
}

TEST(FormLayout, TabOrderFollowsTheTable) {
  FormFixture fixture;
  const auto form = fixture.Open();
  std::vector<QWidget*> expected;
  for (const auto& control : kFormControls)
    if (dialog::IsTabStop(control.kind)) expected.push_back(form->Control(control.id));
  // Pinning the count at 23 means a tab stop added to or dropped from the table fails here, not
  // only as a mismatched order.
  ASSERT_EQ(expected.size(), 23u);

  ShowActive(*form);
  expected.front()->setFocus();
  std::vector<QWidget*> visited{QApplication::focusWidget()};
  // Focus starts on the first tab stop, and Tab is pressed once for each remaining stop, recording
  // where focus lands each time.
  for (std::size_t i = 1; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    // A combo box's text field stands for the box.
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
    visited.push_back(focus);
  }
  EXPECT_EQ(visited, expected);
}

TEST(FormLayout, LabelsCarryTheAccessKeysOfTheirControls) {
  FormFixture fixture;
  const auto form = fixture.Open();
  for (const auto& control : kFormControls) {
    // Only labels tied to a control (buddy not 0) carry an access key to check.
    if (control.kind != ControlKind::Label || control.buddy == 0) continue;
    SCOPED_TRACE(control.text);
    const auto* label = form->findChild<QLabel*>(QString::fromLatin1(control.objectName.data(), control.objectName.size()));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), control.text);
    // The label's buddy must be the very widget the form returns for the table's buddy id.
    EXPECT_EQ(label->buddy(), form->Control(control.buddy));
  }
  // Alt+D reaches the description field through its label.
  ShowActive(*form);
  // The key goes to whatever holds focus, and the form must move focus to control 1003.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), form->Control(1003));
}

TEST(FormLayout, ComboBoxesAreEditableUnsortedListsOfTheirHeight) {
  FormFixture fixture;
  const auto form = fixture.Open();
  for (const char* name : {"category", "status", "introFade", "outroFade"}) {
    SCOPED_TRACE(name);
    const auto* box = Find<QComboBox>(*form, name);
    EXPECT_TRUE(box->isEditable());
    // NoInsert and no completer: typed text is kept as the value but never added to the list or
    // auto-completed.
    EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
    EXPECT_EQ(box->completer(), nullptr);
  }
  // The dropped list of the intro fade box shows its three choices; the
  // category list many more.
  EXPECT_GE(Find<QComboBox>(*form, "introFade")->maxVisibleItems(), 3);
  EXPECT_GT(Find<QComboBox>(*form, "category")->maxVisibleItems(),
            Find<QComboBox>(*form, "outroFade")->maxVisibleItems());
  // Being the default button is what lets Return in a field accept the form.
  EXPECT_TRUE(Find<QPushButton>(*form, "ok")->isDefault());
}

TEST(FormLayout, WindowMenuEndsWithTheAboutEntry) {
  FormFixture fixture;
  const auto form = fixture.Open();
  std::unique_ptr<QMenu> menu(form->CreateWindowMenu(nullptr));
  const QList<QAction*> actions = menu->actions();
  ASSERT_GE(actions.size(), 2);
  // The separator must sit second to last, directly above the about entry, which is last.
  EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
  EXPECT_EQ(actions.back()->text(), "&About Spotcard...");
}

TEST(FormLayout, AboutBoxShowsIconVersionAndOk) {
  dialog::CAboutDlg about;
  EXPECT_EQ(about.windowTitle(), "About Spotcard");
  const dialog::DialogUnits units(about.font());
  // The about box is sized in dialog units, 235 × 55, converted with its own font.
  EXPECT_EQ(about.size(), units.ToPixels(235, 55));
  const auto* version = Find<QLabel>(about, "version");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text(), "Spotcard Version 1.0");
  const auto* icon = Find<QLabel>(about, "icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->pixmap().isNull());
  auto* ok = Find<QPushButton>(about, "ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isDefault());
  about.show();
  // Clicking OK must accept and hide the about box.
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(about.result(), QDialog::Accepted);
  EXPECT_FALSE(about.isVisible());
}

}  // namespace
}  // namespace spotcard::testing
