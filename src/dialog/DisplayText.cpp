#include "dialog/DisplayText.h"

#include <QStringDecoder>
#include <array>

namespace spotcard::dialog {
namespace {

// Windows-1252 at 0x80..0x9F; the five unassigned bytes map to the C1
// controls of the same value, as Windows itself does.
constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString FromWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text.append(QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t{b}));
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
