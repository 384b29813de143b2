// The receive path fed arbitrary bytes with every echo window open (the data
// terminal, the RF link test window armed, the link status box), then the
// readers of what arrived: the control-word panels' status reads and IRQ
// polls on the tails, the ZA61 test-mode window's Read State, the EEPROM
// programmer's status, and the register panels' reads of a fixed-length
// answer made of the same bytes.
//
// The first byte chooses the piece size and the reader; the rest are the
// bytes from the board.
#include "fuzz_rig.h"

#include "platform/controls/controls.h"
#include "shell/state/child_window.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

using namespace corvina;

const char *const kEchoWindows[] = {"Terminal", "IlseV1rflink"};
const char *const kStatusPanels[] = {"NellV2", "OonaV1", "IlseV1", "GretaV3"};
const char *const kRegisterPanels[] = {"ZE63", "ZE65", "ZE64"};

void click(ChildWindow *window, const char *button) {
    if (auto *found = window->findChild<CommandButton *>(QString::fromLatin1(button)))
        if (found->isEnabled())
            found->click();
}

void tick(ChildWindow *window, const char *slot) {
    QMetaObject::invokeMethod(window, slot, Qt::DirectConnection);
}

} // namespace

CORVINA_FUZZ_INIT("Terminal", "IlseV1", "IlseV1rflink", "NellV2", "OonaV1", "GretaV3", "NellV2test",
                  "eeprom", "ZE63", "ZE65", "ZE64")

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::FuzzRig &rig = fuzz::rig();
    test::IsmFixture &ism = rig.ism;
    if (size == 0)
        return 0;
    // Polled reads end by the clock: every reading moves virtual time on.
    ism.clock.stepPerReading = 0.05;
    if (!ism.serial.PortOpen())
        ism.openPort();
    for (const char *name : kEchoWindows)
        rig.show(QString::fromLatin1(name));
    // Each input starts with empty echo windows.
    for (const char *name : kEchoWindows)
        if (ChildWindow *window = ism.host.findWindow(QString::fromLatin1(name)))
            click(window, "Clear");
    ChildWindow *rfLink = ism.host.findWindow(QStringLiteral("IlseV1rflink"));
    if (rfLink && ism.state.RxLinkOn)
        click(rfLink, "EnRx");

    const int choice = data[0];
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    const qsizetype piece = (choice & 0x0F) + 1;
    const int reader = choice >> 4;

    // A claimed status read of one control-word panel (or the IRQ poll),
    // ticked once per piece of received bytes.
    ChildWindow *claimer = nullptr;
    const char *claimerTick = nullptr;
    if (reader < 8) {
        claimer = rig.show(QString::fromLatin1(kStatusPanels[reader % 4]));
        claimerTick = reader < 4 ? "Timer3_Timer" : "Timer1_Timer";
        click(claimer, reader < 4 ? "ReadStatus" : "IRQpoll");
    } else if (reader == 8) {
        claimer = rig.show(QStringLiteral("NellV2test"));
        click(claimer, "ReadGearbox");
        claimerTick = "SRtimeout_Timer";
    } else if (reader == 9) {
        claimer = rig.show(QStringLiteral("eeprom"));
        click(claimer, "Read");
        claimerTick = "EEprog_timer_Timer";
    }

    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        ism.serial.receive(bytes.mid(at, piece));
        if (claimer && claimerTick)
            tick(claimer, claimerTick);
        if (rfLink)
            tick(rfLink, "RxTimer_Timer");
    }
    // Let a claimed exchange run out (most have a few steps); one that still
    // holds the claim (an EEPROM read runs for thousands of ticks) is closed,
    // which must free it.
    for (int n = 0; claimer && claimerTick && n < 64 && ism.state.CommState != 0; ++n)
        tick(claimer, claimerTick);
    if (claimer && ism.state.CommState != 0) {
        ism.host.unloadWindow(claimer->windowName());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (ism.state.CommState != 0)
            qFatal("the link claim outlived its window");
    }

    // The register panels read the same bytes as their fixed-length answer.
    if (reader >= 10) {
        ChildWindow *panel = rig.show(QString::fromLatin1(kRegisterPanels[(reader - 10) % 3]));
        ism.serial.pollable = bytes;
        click(panel, "cmdReadConfig");
    }
    rig.settle();
    return 0;
}
