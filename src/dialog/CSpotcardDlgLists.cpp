// The category and status lists of the form.
#include <QComboBox>
#include <fstream>
#include <iterator>

#include "dialog/CSpotcardDlg.h"
#include "dialog/DisplayText.h"
#include "dialog/FieldBindings.h"
#include "dialog/ListFile.h"

namespace spotcard::dialog {
namespace {

// A list file is a few dozen short lines; anything far larger is not one.
constexpr std::streamsize kMaxListFileBytes = 1 << 20;

}  // namespace

void CSpotcardDlg::LoadStatusList() {
  LoadList("$cart.sts", static_cast<QComboBox*>(Control(kIdStatus)));
}

void CSpotcardDlg::LoadCategoryList() {
  LoadList("$cart.cat", static_cast<QComboBox*>(Control(kIdCategory)));
}

void CSpotcardDlg::LoadList(const char* fileName, QComboBox* box) {
  // The folder is a prefix: no separator is put in between.
  std::ifstream file(m_strAudioFolder + fileName, std::ios::binary);
  if (!file) return;
  std::string bytes(static_cast<std::size_t>(kMaxListFileBytes), '\0');
  file.read(bytes.data(), kMaxListFileBytes);
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  for (const std::string& name : ParseListFile(bytes))
    box->addItem(DisplayText(name), QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace spotcard::dialog
