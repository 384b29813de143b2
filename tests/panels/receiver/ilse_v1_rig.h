#pragma once

#include "panels/receiver/ilse_v1.h"
#include "platform/controls/controls.h"
#include "platform/controls/tab_strip.h"
#include "platform/platform.h"
#include "platform/twips.h"
#include "support/fake_dialog.h"
#include "support/fake_host.h"
#include "support/window_driver.h"

#include <QTabBar>

namespace corvina::test {

// A host whose receiver operations show and hide the panel as the main
// window does: RXon, the panel shown or hidden, the RF link test unloaded.
class ReceiverHost : public FakeHost {
public:
    explicit ReceiverHost(IsmState &state) : FakeHost(state), m_state(state) {}
    void IlseV1_show() override {
        FakeHost::IlseV1_show();
        m_state.RXon = true;
        showWindow("IlseV1");
    }
    void IlseV1_hide() override {
        FakeHost::IlseV1_hide();
        m_state.RXon = false;
        hideWindow("IlseV1");
        unloadWindow("IlseV1rflink");
    }

private:
    IsmState &m_state;
};

// The ZB61 panel loaded through the receiver host on a fixture (IsmFixture on
// the doubles, E2eFixture on the simulated loadboard), its controls found by
// name, with the data-filter help window registered beside it.
template <typename Fixture> struct IlseV1Rig {
    Fixture fx;
    // The panel's own file dialog, made when the panel is created.
    Platform platform;
    FakeCommonDialog *dialog = nullptr;
    ReceiverHost host{fx.state};
    WindowDriver<IlseV1> ui = hostedWindow<IlseV1>(host, "IlseV1");
    WindowDriver<ChildWindow> help = hostedStandIn(host, "Help_R1");
    IlseV1 *w = nullptr;

    IlseV1Rig() {
        platform.makeDialog = [this] {
            auto made = std::make_unique<FakeCommonDialog>();
            dialog = made.get();
            return made;
        };
        fx.state.platform = &platform;
        fx.state.ops = &host;
        host.IlseV1_show();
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
    // A status box lit with the on colour and enabled; dark: the off colour.
    bool lit(const QString &name) const {
        auto *box = c<QWidget>(name);
        return backColor(box) == vb::Yellow && box->isEnabled();
    }
    bool dark(const QString &name) const {
        auto *box = c<QWidget>(name);
        return backColor(box) == vb::ButtonFace && !box->isEnabled();
    }
    // Sets a control as a user would: a list or box gets the text (a box
    // then takes Enter), a check box the tick, an option button a click, a
    // scroll bar the value.
    void set(const QString &name, const QString &value) {
        QWidget *control = c<QWidget>(name);
        if (auto *combo = qobject_cast<ComboBox *>(control)) {
            combo->setText(value);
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
    // "name=value" steps in order.
    void apply(const QStringList &steps) {
        for (const QString &step : steps) {
            const qsizetype eq = step.indexOf('=');
            set(step.left(eq), step.mid(eq + 1));
        }
    }
    // A tab chosen by the user.
    void chooseTab(int index) {
        QTabBar *bar = c<TabStrip>("TabStrip1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index - 1).center());
    }
};

} // namespace corvina::test
