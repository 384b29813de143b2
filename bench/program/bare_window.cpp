// The reference for start-up: a bare Qt main window, started and shown the
// way the program shows its own.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.showMaximized();
    return app.exec();
}
