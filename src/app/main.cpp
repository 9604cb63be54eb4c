// spotcard: the cart information form for one wave file.
//   spotcard                                 pick the file
//   spotcard FILE                            that file
//   spotcard AUDIOFOLDER FILE CUSTOMFOLDER   started by a recording system
#include <QApplication>
#include <string>
#include <vector>

#include "app/CSpotcardApp.h"
#include "dialog/QtDesktop.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);  // takes Qt's own options out of argv
  spotcard::dialog::QtDesktop desktop;
  spotcard::app::CSpotcardApp app(std::vector<std::string>(argv + 1, argv + argc), desktop);
  app.InitInstance();
  return 0;
}
