#include "dialog/TypingLimit.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace spotcard::dialog {

TypingLimit::TypingLimit(QLineEdit* edit, int limit)
    : QValidator(edit), m_limit(limit), m_previous(edit->text()) {
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_previous = text; });
}

QValidator::State TypingLimit::validate(QString& input, int& pos) const {
  const qsizetype oldSize = m_previous.size();
  const qsizetype newSize = input.size();
  if (newSize <= m_limit || newSize <= oldSize) return Acceptable;

  // Find what the edit replaced: the common head and tail of old and new.
  qsizetype head = 0;
  const qsizetype shorter = std::min(oldSize, newSize);
  while (head < shorter && m_previous[head] == input[head]) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && m_previous[oldSize - 1 - tail] == input[newSize - 1 - tail]) ++tail;

  const qsizetype removed = oldSize - head - tail;
  const qsizetype inserted = newSize - head - tail;
  const qsizetype room = std::max<qsizetype>(0, m_limit - (oldSize - removed));
  const qsizetype kept = std::min(inserted, room);
  input = input.left(head + kept) + input.right(tail);
  pos = static_cast<int>(head + kept);
  // Nothing fits and nothing was removed: refuse, so the edit keeps its state.
  return input.size() > m_limit && input.size() > oldSize ? Invalid : Acceptable;
}

void SetWholeText(QLineEdit* edit, const QString& text) {
  const QValidator* limit = edit->validator();
  edit->setValidator(nullptr);  // the edit does not own it: it stays alive
  edit->setText(text);
  edit->setValidator(limit);
}

void SetTypingLimit(QLineEdit* edit, int limit) {
  edit->setMaxLength(std::numeric_limits<int>::max());
  edit->setValidator(new TypingLimit(edit, limit));
}

}  // namespace spotcard::dialog
