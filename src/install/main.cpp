#include <QApplication>
#include <QWidget>

// The launcher's window; its buttons come with the launcher itself.
int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowTitle(QStringLiteral("Install"));
    window.show();
    return app.exec();
}
