/*
 * Turns stored bytes into display text with the system decoder, falling back to a per-byte
 * Windows-1252 mapping when decoding reports an error, and turns typed text back into local bytes.
 */
#include "dialog/DisplayText.h"

#include <QStringDecoder>
#include "cartinfo/TextEncoding.h"

namespace spotcard::dialog {
namespace {

QString FromWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Each byte maps to exactly one character, so this fallback cannot fail and keeps the byte
    // count.
    text.append(QChar(cartinfo::Windows1252Char(b)));
  }
  return text;
}

}  // namespace

QString DisplayText(std::string_view bytes) {
  QStringDecoder decoder(QStringDecoder::System, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!decoder.hasError()) return text;
  return FromWindows1252(bytes);
}

std::string LocalBytes(const QString& text) { return text.toLocal8Bit().toStdString(); }

}  // namespace spotcard::dialog
