#include "panels/transceiver/ze62_form.h"

#include "panels/control_word/sample_code_file.h"
#include "platform/controls/controls.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"

namespace corvina {

namespace {

constexpr int kOuterWidth = 14070;
constexpr int kOuterHeight = 8850;
constexpr int kSampleBlocks = 5;

} // namespace

// The form keeps only what its behaviour needs: the button and the label it
// shows. The rest of the old layout carries no behaviour and is left out.
ZE62::ZE62(IsmState &ism, QWidget *parent) : ChildWindow(ism, QStringLiteral("ZE62"), parent) {
    setCaption(QStringLiteral("ZE62"));
    setBorder(Border::FixedSingle, false, false);
    setBackColor(this, vb::PanelBack);
    setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));
    resize(sizeHint());
    setLeft(45);
    setTop(510);
    setWidth(kOuterWidth);
    setHeight(kOuterHeight);

    auto *heading = new Label(QStringLiteral("ZE62"), this, QStringLiteral("Label80"));
    heading->setFont(vbFont(QStringLiteral("MS Sans Serif"), 20.25, true));
    placeTwips(heading, 6150, 240, 1500, 495);

    Command1 = new CommandButton(QStringLiteral("Write File"), this, QStringLiteral("Command1"));
    placeTwips(Command1, 11760, 7680, 1215, 375);
    connect(Command1, &CommandButton::Click, this, &ZE62::Command1_Click);
    Label81 = new Label(QStringLiteral("C:/ZE62.txt   Done"), this, QStringLiteral("Label81"));
    placeTwips(Label81, 11040, 8160, 2520, 255);
    Label81->hide();
}

ZE62::~ZE62() = default;

QSize ZE62::sizeHint() const {
    return {twipsToPixels(kOuterWidth), twipsToPixels(kOuterHeight)};
}

void ZE62::Command1_Click() {
    // A fixed text: the form reads none of its controls and not Trans.
    SampleCodeFile file;
    file.path = QStringLiteral("c:\\ZE62.txt");
    file.banner = ze6x::sampleCodeBanner(QStringLiteral("ZE62"));
    file.experimentalNotice = true;
    file.blocks = QList<SampleCodeFile::Block>(kSampleBlocks);
    if (file.exportTo(*ism().messages))
        Label81->show();
}

} // namespace corvina
