/*
 * Sets the program font and Qt platform, shows the maximized main window, which builds child
 * windows by name through createWindow, and runs the event loop.
 */
#include "app/window_factory.h"
#include "platform/platform.h"
#include "platform/program_font.h"
#include "shell/application.h"
#include "shell/ism_main.h"

int main(int argc, char *argv[]) {
    corvina::Application app(argc, argv);
    corvina::useProgramFont();
    corvina::Platform platform = corvina::qtPlatform();
    app.setMessageBoxes(platform.messages.get());
    corvina::ISMmain window(platform, corvina::createWindow);
    window.showMaximized();
    return app.exec();
}
