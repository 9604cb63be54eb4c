#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace spotcard::dialog {

// The edit controls' typing limit: the operator can type or paste at most
// `limit` characters; what does not fit is cut from the inserted text. Text
// that the form sets is shown whole, and a longer text can still be edited
// down. (QLineEdit::maxLength would cut the form's own text as well.)
class TypingLimit final : public QValidator {
  Q_OBJECT
 public:
  TypingLimit(QLineEdit* edit, int limit);

  State validate(QString& input, int& pos) const override;

 private:
  int m_limit;
  QString m_previous;  // the text before the edit being validated
};

// Installs a limit on `edit` and lifts QLineEdit's own maximum length.
void SetTypingLimit(QLineEdit* edit, int limit);

// Sets the text of `edit` as the form does: whole, whatever its limit.
void SetWholeText(QLineEdit* edit, const QString& text);

// The limit of edits the form gives none, as the platform's edit has.
inline constexpr int kDefaultTypingLimit = 32767;

}  // namespace spotcard::dialog
