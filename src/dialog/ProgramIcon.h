#pragma once

#include <QIcon>

namespace spotcard::dialog {

// The program's icon (a cart with a sound wave), built into the executable.
QIcon ProgramIcon();

}  // namespace spotcard::dialog
