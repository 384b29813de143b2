#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace install {

class Launcher;

// Positions and sizes of the window are given in twips: 15 twips are one
// pixel at 96 dpi.
constexpr int twipsToPixels(int twips) {
    return (twips + 7) / 15;
}

// The launcher's one window: three buttons that each start one installer
// from the current folder once per run, and EXIT.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Launcher &launcher, QWidget *parent = nullptr);

    // Shows the window at the centre of its screen.
    void showCentred();

    // The file each install button starts, by button name.
    static QString fileOf(const QString &buttonName);

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void startInstaller(QPushButton *button);

    Launcher &m_launcher;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
};

} // namespace install
