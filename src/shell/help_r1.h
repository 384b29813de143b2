#pragma once

#include "shell/state/child_window.h"

namespace corvina {

class CommandButton;

// The block diagram of the receivers' data filter, drawn at run time: the
// baseband signal through the RSSI or the demodulator into the three filters
// and the multiplexer that picks one of them.
class DataFilterDiagram : public QWidget {
    Q_OBJECT
public:
    explicit DataFilterDiagram(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The data-filter help window that the ZB61 and ZE61/ZE62 panels open: the
// diagram and what each filter does. The panels close it when they close.
class Help_R1 : public ChildWindow {
    Q_OBJECT
public:
    explicit Help_R1(IsmState &ism, QWidget *parent = nullptr);

    void Close_Click();

private:
    CommandButton *m_close;
};

} // namespace corvina
