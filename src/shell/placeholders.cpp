#include "shell/placeholders.h"

#include "platform/controls/controls.h"
#include "platform/serial_port.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <QMap>

#include <QVBoxLayout>

#include <functional>

namespace corvina {

PlaceholderWindow::PlaceholderWindow(IsmState &ism, const QString &windowName,
                                     const QString &caption, bool withUpdateButton, Border border)
    : ChildWindow(ism, windowName) {
    setCaption(caption);
    // A minimise button but no maximise button, whatever border is passed.
    setBorder(border, true, false);
    auto *layout = new QVBoxLayout(this);
    auto *note = new Label(caption + QStringLiteral("\nThis window is not available yet."), this,
                           QStringLiteral("lblPlaceholder"));
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    // Without the flag no button is made, and updateButton() keeps returning nullptr.
    if (withUpdateButton) {
        m_update = new CommandButton(QStringLiteral("Update"), this, QStringLiteral("Update"));
        layout->addWidget(m_update);
    }
    // The size is in twips and goes through ChildWindow's setters, so the kept twips geometry
    // matches what the host later applies.
    setWidth(6000);
    setHeight(3000);
}

Za62Placeholder::Za62Placeholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("za62"), QStringLiteral("Coming Soon"), false,
                        Border::Sizable) {}

ChildWindow *createPlaceholder(const QString &name, IsmState &ism) {
    // Matching is exact and case-sensitive, so "ZA62" gets nullptr.
    if (name == QLatin1String("za62"))
        return new Za62Placeholder(ism);
    return nullptr;
}

} // namespace corvina
