#include "install/form1.h"
#include "install/launcher.h"

#include <QApplication>

// Install: one window whose buttons start the setup program or a driver
// installer from the current folder, and EXIT.
int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    install::QtLauncher launcher;
    install::Form1 window(launcher);
    window.showCentred();
    return app.exec();
}
