// spotcard: the cart information form for one wave file.
//   spotcard                                 pick the file
//   spotcard FILE                            that file
//   spotcard AUDIOFOLDER FILE CUSTOMFOLDER   started by a recording system
#include <QApplication>
#include <string>
#include <vector>

#include "app/CSpotcardApp.h"
#include "dialog/QtDesktop.h"
#include "platform/CommandLine.h"

int main(int argc, char** argv) {
  // The mode is the count of the caller's arguments. QApplication takes the
  // options it knows (-reverse, -style X, ...) out of argv, so the arguments
  // are copied before it sees them: "spotcard -reverse" opens a file of
  // that name, as any single argument does. Paths are UTF-8 inside the
  // program, on every system.
  std::vector<std::string> args = spotcard::platform::Utf8CommandLine(argc, argv);
  QApplication application(argc, argv);
  spotcard::dialog::QtDesktop desktop;
  spotcard::app::CSpotcardApp app(std::move(args), desktop);
  app.InitInstance();
  return 0;
}
