#include "support/stand_ins.h"

#include "platform/controls/controls.h"
#include "platform/serial_port.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <QLayout>
#include <QMap>
#include <QTextCursor>

#include <functional>

namespace corvina {

NellV2Placeholder::NellV2Placeholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("NellV2"), QStringLiteral("ZA61 Transmitter"), true) {}

void NellV2Placeholder::Form_Unload() {
    // Hides through ops only when ops is set; without ops the unload leaves everything as it was.
    if (ism().ops)
        ism().ops->NellV2_hide();
}

OonaV1Placeholder::OonaV1Placeholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("OonaV1"), QStringLiteral("ZA62 Transmitter"), true) {}

void OonaV1Placeholder::Form_Unload() {
    if (ism().ops)
        ism().ops->OonaV1_hide();
}

Za60Placeholder::Za60Placeholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("za60"), QStringLiteral("ZA60 Transmitter"), false) {}

NellV2testPlaceholder::NellV2testPlaceholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("NellV2test"), QStringLiteral("ZA61 Test Mode"),
                        false) {}

void NellV2testPlaceholder::Form_Load() {
    // NellV2testOn follows the window's life: set on load, cleared by Form_Unload.
    ism().NellV2testOn = true;
}

void NellV2testPlaceholder::Form_Unload() {
    ism().NellV2testOn = false;
}

IlseV1Placeholder::IlseV1Placeholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("IlseV1"), QStringLiteral("ZB61 Receiver"), true) {}

void IlseV1Placeholder::Form_Unload() {
    // Without ops, Help_R1 stays loaded too; with ops, this window is hidden and Help_R1 unloaded
    // after it.
    if (!ism().ops)
        return;
    ism().ops->IlseV1_hide();
    ism().ops->unloadWindow(QStringLiteral("Help_R1"));
}

IlseV1rflinkPlaceholder::IlseV1rflinkPlaceholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("IlseV1rflink"), QStringLiteral("RF Link Test"), false,
                        Border::Sizable),
      m_text(new TextBox(this, QStringLiteral("Text1"))) {
    // The text box is never shown; it only collects the text that appendEcho adds.
    m_text->hide();
}

void IlseV1rflinkPlaceholder::Form_Load() {
    setHeight(6400);
    setWidth(6050);
    ism().RxLinkOn = true;
    // From now on this window is the RF link echo target, until Form_Unload clears it.
    ism().rfLinkEcho = this;
}

void IlseV1rflinkPlaceholder::Form_Unload() {
    ism().RxLinkOn = false;
    // Cleared only while it still points here, so another window registered since then keeps its
    // place.
    if (ism().rfLinkEcho == this)
        ism().rfLinkEcho = nullptr;
    SerialPort *port = ism().MSComm1;
    // F0 CR goes out only when MSComm1 exists and is open; CommStatus is set to Sent only if it
    // exists as well.
    if (port && port->PortOpen()) {
        port->Output(QStringLiteral("F0\r"));
        if (ism().CommStatus)
            ism().CommStatus->setText(QStringLiteral("Sent"));
    }
}

void IlseV1rflinkPlaceholder::appendEcho(const QString &text) {
    // Appends by setting the whole text again, then moves the selection start to the end: after
    // "AB" plus "C" the start is 3.
    m_text->setText(m_text->Text() + text);
    m_text->setSelStart(int(m_text->Text().size()));
}

GretaV3Placeholder::GretaV3Placeholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("GretaV3"),
                        QStringLiteral("ZE61 Transceiver Design Assistant"), true) {}

void GretaV3Placeholder::Form_Load() {
    // Exactly "ZE62" in ism().Trans gives the ZE62 caption; any other value gives the ZE61 one.
    if (ism().Trans == QLatin1String("ZE62"))
        setCaption(QStringLiteral("ZE62 Transceiver Design Assistant"));
    else
        setCaption(QStringLiteral("ZE61 Transceiver Design Assistant"));
}

void GretaV3Placeholder::Form_Unload() {
    if (!ism().ops)
        return;
    ism().ops->GretaV3_hide();
    ism().ops->unloadWindow(QStringLiteral("Help_R1"));
}

ZE63Placeholder::ZE63Placeholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("ZE63"), QStringLiteral("ZE63 Transceiver"), false) {}

ZE64Placeholder::ZE64Placeholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("ZE64"), QStringLiteral("ZE64 Transceiver"), false) {}

ZE65Placeholder::ZE65Placeholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("ZE65"), QStringLiteral("ZE65 Transceiver"), false) {}

TerminalPlaceholder::TerminalPlaceholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("Terminal"), QStringLiteral("Data Terminal"), false),
      m_text(new MultiLineTextBox(this, QStringLiteral("Text1"))) {
    // Read-only with no undo, so the echo text can only be changed through appendEcho.
    m_text->setReadOnly(true);
    m_text->setUndoRedoEnabled(false);
    // Unlike the hidden box of IlseV1rflink, this one is placed in the window's layout and shown.
    layout()->addWidget(m_text);
}

void TerminalPlaceholder::Form_Load() {
    setTop(0);
    setWidth(6375);
    setHeight(6870);
    ism().Terminalon = true;
    // Registers this window as terminalEcho; Form_Unload only clears it while it still points
    // here.
    ism().terminalEcho = this;
}

void TerminalPlaceholder::Form_Unload() {
    ism().Terminalon = false;
    if (ism().terminalEcho == this)
        ism().terminalEcho = nullptr;
}

void TerminalPlaceholder::appendEcho(const QString &text) {
    // Inserts at the document's end through a cursor of its own, so the box's visible cursor and
    // selection do not decide where echo text lands.
    QTextCursor cursor(m_text->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

EepromPlaceholder::EepromPlaceholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("eeprom"), QStringLiteral("EEPROM Programmer"), false,
                        Border::Sizable) {}

void EepromPlaceholder::Form_Load() {
    setTop(0);
    setLeft(0);
    setWidth(3100);
    setHeight(7250);
    ism().EEPROMon = true;
}

void EepromPlaceholder::Form_Unload() {
    ism().EEPROMon = false;
}

AboutPlaceholder::AboutPlaceholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("frmAbout"), QStringLiteral("About Corvina"), false) {}

ProductsPlaceholder::ProductsPlaceholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("Products"), QStringLiteral("Supported Products"),
                        false) {}

HelpR1Placeholder::HelpR1Placeholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("Help_R1"), QStringLiteral("Data Filter Help"), false) {
}

OldZE62Placeholder::OldZE62Placeholder(IsmState &ism)
    : PlaceholderWindow(ism, QStringLiteral("ZE62"), QStringLiteral("ZE62"), false) {}

} // namespace corvina

namespace corvina::test {

ChildWindow *createStandIn(const QString &name, IsmState &ism) {
    using Maker = std::function<ChildWindow *(IsmState &)>;
    static const QMap<QString, Maker> makers = {
        {"NellV2", [](IsmState &s) { return new NellV2Placeholder(s); }},
        {"OonaV1", [](IsmState &s) { return new OonaV1Placeholder(s); }},
        {"za60", [](IsmState &s) { return new Za60Placeholder(s); }},
        {"NellV2test", [](IsmState &s) { return new NellV2testPlaceholder(s); }},
        {"IlseV1", [](IsmState &s) { return new IlseV1Placeholder(s); }},
        {"IlseV1rflink", [](IsmState &s) { return new IlseV1rflinkPlaceholder(s); }},
        {"GretaV3", [](IsmState &s) { return new GretaV3Placeholder(s); }},
        {"ZE63", [](IsmState &s) { return new ZE63Placeholder(s); }},
        {"ZE64", [](IsmState &s) { return new ZE64Placeholder(s); }},
        {"ZE65", [](IsmState &s) { return new ZE65Placeholder(s); }},
        {"Terminal", [](IsmState &s) { return new TerminalPlaceholder(s); }},
        {"eeprom", [](IsmState &s) { return new EepromPlaceholder(s); }},
        {"frmAbout", [](IsmState &s) { return new AboutPlaceholder(s); }},
        {"Products", [](IsmState &s) { return new ProductsPlaceholder(s); }},
        {"Help_R1", [](IsmState &s) { return new HelpR1Placeholder(s); }},
        {"ZE62", [](IsmState &s) { return new OldZE62Placeholder(s); }},
    };
    // An unknown name yields an empty function, which tests false below.
    const Maker maker = makers.value(name);
    // Each call builds a new window; the caller takes ownership of it.
    return maker ? maker(ism) : createPlaceholder(name, ism);
}

} // namespace corvina::test
