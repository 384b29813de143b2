#pragma once

#include <QApplication>

namespace corvina {

class MessageBoxes;

// The program's application object: a failure that no handler caught ends
// at the event boundary as the one unhandled-failure report, never as a
// crash.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    void setMessageBoxes(MessageBoxes *messages) { m_messages = messages; }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    MessageBoxes *m_messages = nullptr;
};

} // namespace corvina
