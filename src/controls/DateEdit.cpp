/*
 * Configures CMaskEdit as the masked mm/dd/yyyy date field.
 */
#include "controls/DateEdit.h"

namespace spotcard::controls {

CDateEdit::CDateEdit() {
  m_bUseMask = true;
  m_bIsDate = true;
  m_strMask = "00/00/0000";
  m_strLiteral = "__/__/____";
}

}  // namespace spotcard::controls
