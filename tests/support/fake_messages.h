#pragma once

#include "platform/message_boxes.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace corvina::test {

// Records every box and answers from a queue (OK, or the first button of the
// box, when the queue is empty).
class FakeMessageBoxes : public MessageBoxes {
public:
    struct Box {
        QString text;
        MsgButtons buttons;
        MsgIcon icon;
        QString title; // as shown: the program's title when none was given
    };
    QList<Box> boxes;
    QList<MsgResult> answers;
    // Runs while a box is "open" (a modal box processes events).
    std::function<void(const Box &)> onShow;

    QStringList texts() const;
    QString lastText() const { return boxes.isEmpty() ? QString() : boxes.last().text; }
    void clear() { boxes.clear(); }

protected:
    MsgResult show(const QString &text, MsgButtons buttons, MsgIcon icon,
                   const QString &title) override;
};

} // namespace corvina::test
