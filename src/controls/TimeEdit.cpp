/*
 * Switches the mask on with the time mask and its literal template.
 */
#include "controls/TimeEdit.h"

namespace spotcard::controls {

CTimeEdit::CTimeEdit() {
  m_bUseMask = true;
  m_bIsDate = false;
  m_strMask = "00:00:00";
  m_strLiteral = "__:__:__";
}

}  // namespace spotcard::controls
