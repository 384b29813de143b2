/*
 * Lets the user choose the serial port to open automatically at the next start. The constructor
 * lays out the controls in twips and wires the two buttons. Form_Load fills the port list and
 * selects the stored preference. Save writes the chosen port to the ini file first and only on
 * success copies it into IsmState and unloads; Cancel unloads and touches neither.
 */
#include "shell/preferences.h"

#include "platform/controls/controls.h"
#include "platform/message_boxes.h"
#include "platform/platform_error.h"
#include "platform/twips.h"
#include "shell/ini_file.h"
#include "shell/state/ism_state.h"

namespace corvina {

Preferences::Preferences(IsmState &ism, QWidget *parent)
    : ChildWindow(ism, QStringLiteral("Preferences"), parent),
      m_commport(new ComboBox(this, QStringLiteral("Commport"))),
      m_save(new CommandButton(QStringLiteral("Save && Exit"), this, QStringLiteral("Save"))),
      m_exit(new CommandButton(QStringLiteral("Cancel"), this, QStringLiteral("Exit"))) {
    setCaption(QStringLiteral("Preferences"));
    setBorder(Border::FixedSingle, false, false);
    setBackColor(this, vb::PanelBack);
    setWidth(6375);
    // The height before loading; Form_Load replaces it with 3960 twips, so a loaded window shows
    // at that height.
    setHeight(4485);

    auto *title = new Label(QStringLiteral("Startup options:"), this, QStringLiteral("Label1"));
    title->setFont(vbFont(QStringLiteral("Arial"), 14.25));
    title->setAlignment(Qt::AlignCenter);
    placeTwips(title, 240, 240, 5775, 495);

    auto *portLabel =
        new Label(QStringLiteral("Automatic connect on port:"), this, QStringLiteral("Label2"));
    portLabel->setFont(vbFont(QStringLiteral("MS Sans Serif"), 9.75));
    portLabel->setAlignment(Qt::AlignCenter);
    placeTwips(portLabel, 240, 1080, 5775, 375);

    placeTwips(m_commport, 1920, 1560, 2415, 315);
    placeTwips(m_save, 840, 2400, 2055, 495);
    placeTwips(m_exit, 3480, 2400, 2055, 495);

    connect(m_save, &CommandButton::Click, this, &Preferences::Save_Click);
    connect(m_exit, &CommandButton::Click, this, &Preferences::Exit_Click);
}

void Preferences::Form_Load() {
    setHeight(3960);
    // Nine entries in this order: NONE, then COM1 to COM8.
    m_commport->AddItem(QStringLiteral("NONE"));
    for (int n = 1; n <= 8; ++n)
        m_commport->AddItem(QStringLiteral("COM%1").arg(n));
    // Runs after the list is filled, so the stored port can match one of its entries.
    m_commport->setText(ism().Pref_Commport);
}

void Preferences::Save_Click() {
    // Read once, so the text written to the file is the same text stored in the preference.
    const QString port = m_commport->Text();
    try {
        writeIniPort(port);
    } catch (const PlatformError &e) {
        // The window stays open and the preference keeps its value, so the
        // user can pick another folder or retry.
        if (ism().messages)
            ism().messages->MsgBox(QStringLiteral("Error occured:") + QString::number(e.number) +
                                       QStringLiteral(",") + e.description,
                                   MsgButtons::OK, MsgIcon::None,
                                   QStringLiteral("File save error"));
        return;
    }
    // Set only after the write succeeded, so the value in memory never runs ahead of the file.
    ism().Pref_Commport = port;
    Unload();
}

void Preferences::Exit_Click() {
    // Leaves Pref_Commport and the ini file as they were.
    Unload();
}

} // namespace corvina
