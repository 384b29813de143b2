#pragma once

#include "panels/transceiver/greta_v3.h"
#include "platform/controls/controls.h"
#include "platform/controls/tab_strip.h"
#include "platform/platform.h"
#include "platform/twips.h"
#include "support/fake_dialog.h"
#include "support/fake_host.h"
#include "support/window_driver.h"

#include <QTabBar>

namespace corvina::test {

// A host whose transceiver operations show and hide the panel as the main
// window does; choose() is the TRX list: Trans set, the panel unloaded and
// shown anew.
class TransceiverHost : public FakeHost {
public:
    explicit TransceiverHost(IsmState &state) : FakeHost(state), m_state(state) {}
    void GretaV3_show() override {
        FakeHost::GretaV3_show();
        m_state.TRXon = true;
        showWindow("GretaV3");
    }
    void GretaV3_hide() override {
        FakeHost::GretaV3_hide();
        m_state.TRXon = false;
        hideWindow("GretaV3");
    }
    void choose(const QString &chip) {
        m_state.Trans = chip;
        unloadWindow("GretaV3");
        GretaV3_show();
    }

private:
    IsmState &m_state;
};

// The ZE61/ZE62 panel loaded for a chip through the transceiver host, its
// controls found by name, with the data-filter help window beside it.
template <typename Fixture> struct GretaV3Rig {
    Fixture fx;
    Platform platform;
    FakeCommonDialog *dialog = nullptr;
    TransceiverHost host{fx.state};
    WindowDriver<GretaV3> ui = hostedWindow<GretaV3>(host, "GretaV3");
    WindowDriver<ChildWindow> help = hostedStandIn(host, "Help_R1");
    GretaV3 *w = nullptr;

    explicit GretaV3Rig(const QString &chip = QStringLiteral("ZE61")) {
        platform.makeDialog = [this] {
            auto made = std::make_unique<FakeCommonDialog>();
            dialog = made.get();
            return made;
        };
        fx.state.platform = &platform;
        fx.state.ops = &host;
        choose(chip);
    }
    void choose(const QString &chip) {
        host.choose(chip);
        w = ui.window();
    }
    template <typename T = TextBox> T *c(const QString &name) const {
        return ui.template require<T>(name);
    }
    QString text(const QString &name) const {
        QWidget *control = c<QWidget>(name);
        if (auto *combo = qobject_cast<ComboBox *>(control))
            return combo->Text();
        if (auto *label = qobject_cast<Label *>(control))
            return label->Caption();
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            return button->text();
        return qobject_cast<TextBox *>(control)->Text();
    }
    bool shown(const QString &name) const { return !c<QWidget>(name)->isHidden(); }
    bool ticked(const QString &name) const { return c<CheckBox>(name)->Value() == 1; }
    bool lit(const QString &name) const {
        auto *box = c<QWidget>(name);
        return backColor(box) == vb::Yellow && box->isEnabled();
    }
    bool dark(const QString &name) const {
        auto *box = c<QWidget>(name);
        return backColor(box) == vb::ButtonFace && !box->isEnabled();
    }
    // Sets a control as a user would: a list gets the text and a click, a box
    // the text and Enter, a check box the tick, an option button a click, a
    // scroll bar the value.
    void set(const QString &name, const QString &value) {
        QWidget *control = c<QWidget>(name);
        if (auto *combo = qobject_cast<ComboBox *>(control)) {
            combo->setText(value);
            emit combo->Click();
        } else if (auto *check = qobject_cast<CheckBox *>(control)) {
            check->setValue(value.toInt());
        } else if (auto *option = qobject_cast<OptionButton *>(control)) {
            option->click();
        } else if (auto *bar = qobject_cast<ScrollBar *>(control)) {
            bar->setValue(value.toInt());
        } else if (auto *box = qobject_cast<TextBox *>(control)) {
            box->setText(value);
            QTest::keyClick(box, Qt::Key_Return);
        }
    }
    void apply(const QStringList &steps) {
        for (const QString &step : steps) {
            const qsizetype eq = step.indexOf('=');
            set(step.left(eq), step.mid(eq + 1));
        }
    }
    void chooseTab(int index) {
        QTabBar *bar = c<TabStrip>("TabStrip1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index - 1).center());
    }
};

} // namespace corvina::test
