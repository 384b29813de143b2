#pragma once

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
    virtual MsgResult MsgBox(const QString &text, MsgButtons buttons = MsgButtons::OK,
                             MsgIcon icon = MsgIcon::None, const QString &title = {}) = 0;
};

} // namespace corvina
