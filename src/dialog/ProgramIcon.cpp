/*
 * Loads the program's icon from a Qt resource compiled into the executable.
 */
#include "dialog/ProgramIcon.h"

namespace spotcard::dialog {

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/spotcard/spotcard.png")); }

}  // namespace spotcard::dialog
