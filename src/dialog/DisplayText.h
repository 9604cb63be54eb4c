#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace spotcard::dialog {

// Stored bytes as the operator sees them: in the locale's encoding when they
// are valid there, else as Windows-1252 (files from Windows stations).
QString DisplayText(std::string_view bytes);

// Text typed by the operator as bytes in the locale's encoding.
std::string LocalBytes(const QString& text);

// A value put into a control, remembered so that a control the operator did
// not change gives back exactly the bytes it was filled from.
class ShownValue {
 public:
  ShownValue() = default;
  ShownValue(std::string bytes, QString shown) : m_bytes(std::move(bytes)), m_shown(std::move(shown)) {}

  bool IsShowing(const QString& current) const { return current == m_shown; }
  const std::string& bytes() const { return m_bytes; }

 private:
  std::string m_bytes;
  QString m_shown;
};

}  // namespace spotcard::dialog
