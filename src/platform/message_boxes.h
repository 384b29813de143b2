#pragma once

#include "platform/nested_loops.h"

#include <QString>

namespace corvina {

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The program's title, shown by every box that has no title of its own.
inline const QString kProgramTitle = QStringLiteral("Corvina");

// Modal message boxes. Texts are shown exactly as given; CR LF is a line break.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // An empty title shows the program's title.
    MsgResult MsgBox(const QString &text, MsgButtons buttons = MsgButtons::OK,
                     MsgIcon icon = MsgIcon::None, const QString &title = {}) {
        NestedLoops::Scope loop;
        return show(text, buttons, icon, title);
    }

protected:
    // Shows the box until it is answered, processing events meanwhile.
    virtual MsgResult show(const QString &text, MsgButtons buttons, MsgIcon icon,
                           const QString &title) = 0;
};

} // namespace corvina
