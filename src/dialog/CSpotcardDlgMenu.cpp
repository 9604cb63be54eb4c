// The form's window menu: the about entry lives on the form's background,
// where the desktop gives a program no system menu to extend.
#include <QContextMenuEvent>
#include <QMenu>

#include "cartinfo/CartMapping.h"
#include "dialog/CAboutDlg.h"
#include "dialog/ControlText.h"
#include "dialog/CSpotcardDlg.h"
#include "dialog/FieldBindings.h"
#include "dialog/MessageTexts.h"
#include "wave/ByteSources.h"
#include "wave/CartChunk.h"

namespace spotcard::dialog {
namespace {

// The file's cart chunk as it reads now; nullopt when it has none that reads.
std::optional<wave::CartFinding> ReadCart(const std::string& path) {
  const auto source = wave::StdioSource::Open(path);
  if (!source) return std::nullopt;
  wave::CartFinding found = wave::FindCart(*source);
  if (!found.cart) return std::nullopt;
  return found;
}

}  // namespace

QMenu* CSpotcardDlg::CreateWindowMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("windowMenu"));
  menu->addAction(QStringLiteral("&Close"), this, [this] { OnSysCommand(kScClose); });
  QAction* fill = menu->addAction(QString::fromLatin1(kFillFromCartEntry), this,
                                  [this] { OnFillFromCart(); });
  fill->setObjectName(QStringLiteral("fillFromCart"));
  fill->setEnabled(ReadCart(m_strWavePath).has_value());
  menu->addSeparator();
  menu->addAction(QString::fromLatin1(kAboutEntry), this, [this] { OnSysCommand(kIdmAboutBox); });
  return menu;
}

void CSpotcardDlg::OnSysCommand(int id) {
  if ((id & 0xFFF0) == kIdmAboutBox) {
    CAboutDlg about(this);  // a new box for each request
    about.exec();
  } else if ((id & 0xFFF0) == kScClose) {
    reject();
  }
}

void CSpotcardDlg::OnFillFromCart() {
  const std::optional<wave::CartFinding> found = ReadCart(m_strWavePath);
  if (!found) return;
  for (const cartinfo::FieldValue& value : cartinfo::RecordFromCart(*found->cart, found->clock)) {
    for (const FieldBinding& binding : kFieldBindings) {
      if (binding.field != value.field->name) continue;
      const bool empty = value.field->kind == cartinfo::FieldKind::Text
                             ? FieldBytes(binding.id).empty()
                             : m_shown[binding.id].IsShowing(ControlText(Control(binding.id))) &&
                                   cartinfo::HoldsNoValue(m_info, *value.field, m_loadedComment);
      if (empty) SetFieldText(binding.id, value.text);
    }
  }
}

void CSpotcardDlg::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateWindowMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace spotcard::dialog
