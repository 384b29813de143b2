#include "shell/workspace.h"

#include "platform/paths.h"
#include "platform/platform_error.h"
#include "platform/record_file.h"
#include "platform/twips.h"
#include "shell/state/child_window.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>

#include <algorithm>

namespace corvina {

namespace {

using PanelOperation = void (MainWindowOps::*)();

// How a window of the file is opened again.
enum class Reopen {
    HideThenShow, // the data terminal: its own load places it
    Load,         // load unseen, place, show
    Transmitter,  // remembered as the chip last chosen, then as Panel
    Panel,        // load unseen, the main window's show operation, place, show
};

// One window of the file, in the file's order.
struct WorkspaceWindow {
    bool IsmState::*flag;
    const char *window;
    // Numbers in the file: 0, 2 (top, left) or 4 (top, left, height, width).
    int numbers;
    Reopen reopen;
    PanelOperation show = nullptr;
};

const QList<WorkspaceWindow> &workspaceWindows() {
    static const QList<WorkspaceWindow> windows = {
        {&IsmState::Terminalon, "Terminal", 0, Reopen::HideThenShow},
        {&IsmState::EEPROMon, "eeprom", 4, Reopen::Load},
        {&IsmState::TX0on, "NellV2", 2, Reopen::Transmitter, &MainWindowOps::NellV2_show},
        {&IsmState::TX1on, "OonaV1", 2, Reopen::Transmitter, &MainWindowOps::OonaV1_show},
        {&IsmState::RXon, "IlseV1", 2, Reopen::Panel, &MainWindowOps::IlseV1_show},
        {&IsmState::RxLinkOn, "IlseV1rflink", 4, Reopen::Load},
        {&IsmState::NellV2testOn, "NellV2test", 2, Reopen::Load},
        // The ZE61/ZE62 panel comes back without the main window's show
        // operation, and Trans is not set.
        {&IsmState::TRXon, "GretaV3", 2, Reopen::Load},
    };
    return windows;
}

// Where a window stands in twips, from its frame. The twips it was given
// stand for as long as the frame is where they put it, so a restore followed
// by a save writes the numbers it read; a frame moved or sized since gives
// its own.
int framedTwips(int kept, int framePixels) {
    return twipsToPixels(kept) == framePixels ? kept : pixelsToTwips(framePixels);
}

QList<int> positionsOf(const ChildWindow &window, int numbers) {
    const QWidget *frame = window.frame();
    QList<int> values = {framedTwips(window.Top(), frame->y()),
                         framedTwips(window.Left(), frame->x())};
    if (numbers == 4) {
        values << framedTwips(window.Height(), frame->height())
               << framedTwips(window.Width(), frame->width());
    }
    return values;
}

// The desktop's height or width in twips.
int largestTwips(Qt::Orientation orientation) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize desktop = screen ? screen->virtualSize() : QSize(1920, 1080);
    return pixelsToTwips(orientation == Qt::Vertical ? desktop.height() : desktop.width());
}

// Reads the window's numbers one by one, each applied as soon as it is read.
void readPositions(RecordReader &reader, ChildWindow *window, int numbers) {
    // Top, left, height, width, in the file's order.
    const auto set = [window](int n, int value) {
        switch (n) {
        case 0:
            window->setTop(value);
            break;
        case 1:
            window->setLeft(value);
            break;
        case 2:
            window->setHeight(value);
            break;
        default:
            window->setWidth(value);
            break;
        }
    };
    for (int n = 0; n < std::min(numbers, 4); ++n) {
        int value = reader.readInt();
        // A window is no larger than the desktop, as the system limits a
        // window to about the size of its screens; the file may hold any
        // number, and a window of 2^31 twips would need an image of that
        // size to be painted.
        if (n >= 2)
            value = std::min(value, largestTwips(n == 2 ? Qt::Vertical : Qt::Horizontal));
        if (window)
            set(n, value);
    }
}

} // namespace

QString workspaceFilePath() {
    return localPath(programFolder() + QStringLiteral("\\corvina.wsp"));
}

void writeWorkspace(const IsmState &state, const MainWindowOps &ops) {
    RecordWriter writer(workspaceFilePath());
    writer.write({kWorkspaceHeader});
    for (const WorkspaceWindow &entry : workspaceWindows())
        writer.write({state.*entry.flag});
    for (const WorkspaceWindow &entry : workspaceWindows()) {
        if (!(state.*entry.flag) || entry.numbers == 0)
            continue;
        const ChildWindow *window = ops.findWindow(QString::fromLatin1(entry.window));
        // A flag whose window is gone still gets its lines, so the file
        // reads back; its window then opens at the top left corner.
        const QList<int> values =
            window ? positionsOf(*window, entry.numbers) : QList<int>(entry.numbers, 0);
        for (int value : values)
            writer.write({float(value)});
    }
    writer.commit();
}

void readWorkspace(WorkspaceHost &host) {
    RecordReader reader(workspaceFilePath());
    if (reader.readString() != kWorkspaceHeader)
        throw PlatformError(kWrongWorkspaceVersion,
                            QStringLiteral("Incorrect workspace file version"));

    QList<bool> flags;
    for (qsizetype n = 0; n < workspaceWindows().size(); ++n)
        flags << reader.readBool();

    IsmState &state = host.state;
    MainWindowOps &ops = host.ops;
    for (qsizetype n = 0; n < workspaceWindows().size(); ++n) {
        const WorkspaceWindow &entry = workspaceWindows()[n];
        state.*entry.flag = flags[n];
        if (!flags[n])
            continue;
        const QString name = QString::fromLatin1(entry.window);
        switch (entry.reopen) {
        case Reopen::HideThenShow:
            ops.hideWindow(name);
            ops.showWindow(name);
            break;
        case Reopen::Transmitter:
            if (host.rememberTransmitter)
                host.rememberTransmitter(name);
            [[fallthrough]];
        case Reopen::Panel:
        case Reopen::Load: {
            ChildWindow *window = ops.loadWindow(name);
            // The show operation runs handlers, boxes among them: the window
            // may go meanwhile.
            const ChildWindow::Guard guard(window);
            if (entry.show)
                (ops.*entry.show)();
            readPositions(reader, guard.alive() ? window : nullptr, entry.numbers);
            ops.showWindow(name);
            break;
        }
        }
    }
}

} // namespace corvina
