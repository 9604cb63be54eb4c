#include "dialog/QtDesktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QUrl>

namespace spotcard::dialog {

QString ProgramTitle() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void QtDesktop::ShowMessage(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::Warning, ProgramTitle(), text, QMessageBox::Ok, owner);
  box.exec();
}

void QtDesktop::Beep() { QApplication::beep(); }

void QtDesktop::OpenWithShell(const std::string& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromUtf8(path)));
}

void QtDesktop::Wait(std::chrono::milliseconds duration) {
  QThread::msleep(static_cast<unsigned long>(duration.count()));
}

const cartinfo::Clock& QtDesktop::Clock() const { return cartinfo::SystemClock(); }

std::optional<std::string> QtDesktop::PickFile() {
  // An open dialog that also takes names of files that do not exist yet;
  // CSpotcardApp asks whether to create them.
  QFileDialog dialog(nullptr, QStringLiteral("Open"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("Audio Files (*.wav)"));
  while (dialog.exec() == QDialog::Accepted) {
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) continue;
    const QFileInfo picked(files.first());
    // The folder must exist; the file itself need not.
    if (!picked.absoluteDir().exists()) {
      QMessageBox::warning(&dialog, dialog.windowTitle(),
                           QStringLiteral("%1\nPath does not exist.\nCheck the path and try again.")
                               .arg(picked.absolutePath()));
      continue;
    }
    // Paths are UTF-8 inside the program (QFile::encodeName would give the
    // legacy code page on Windows; on Unix Qt 6 it is UTF-8 as well).
    return picked.absoluteFilePath().toUtf8().toStdString();
  }
  return std::nullopt;
}

bool QtDesktop::ConfirmCreate(const std::string& path) {
  const QString name = QString::fromUtf8(path);
  return QMessageBox::question(nullptr, QStringLiteral("Open"),
                               QStringLiteral("%1\nThis file does not exist.\nCreate the file?")
                                   .arg(QFileInfo(name).fileName()),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace spotcard::dialog
