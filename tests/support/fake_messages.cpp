/*
 * Logs each box and answers from the queue, or else with a default chosen from the button set.
 */
#include "support/fake_messages.h"

namespace corvina::test {

MsgResult FakeMessageBoxes::show(const QString &text, MsgButtons buttons, MsgIcon icon,
                                 const QString &title) {
    // The box is recorded and onShow is called before the answer is chosen, so onShow can still
    // queue this box's answer.
    const Box box{text, buttons, icon, title.isEmpty() ? kProgramTitle : title};
    boxes << box;
    if (onShow)
        onShow(box);
    if (!answers.isEmpty())
        return answers.takeFirst();
    // The defaults are Yes for YesNo and YesNoCancel, Retry, Abort, and OK for the rest.
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgResult::Yes;
    case MsgButtons::RetryCancel:
        return MsgResult::Retry;
    case MsgButtons::AbortRetryIgnore:
        return MsgResult::Abort;
    default:
        return MsgResult::OK;
    }
}

QStringList FakeMessageBoxes::texts() const {
    QStringList out;
    for (const Box &b : boxes)
        out << b.text;
    return out;
}

} // namespace corvina::test
