// A failure that no handler caught: the event boundary reports it in the one
// unhandled-failure form, the same the serial receive pass uses, and the
// program goes on.

#include "platform/failure_report.h"
#include "platform/platform_error.h"
#include "shell/application.h"
#include "support/ism_fixture.h"

#include <QTest>

#include <functional>
#include <stdexcept>

using namespace corvina;
using namespace corvina::test;

namespace {

// An object whose event handler fails in the way the test chooses.
class Failing : public QObject {
public:
    // Set per test; while empty, a User event passes straight to the base handler, which the test
    // uses to show delivery goes on after a failure.
    std::function<void()> fail;
    bool event(QEvent *e) override {
        // Only User events run the chosen failure; every other event type goes to QObject::event
        // untouched.
        if (e->type() == QEvent::User && fail)
            fail();
        return QObject::event(e);
    }
};

// Returns what sendEvent returns; after a failure that no handler caught, the test expects false.
bool sendUserEvent(QObject *receiver) {
    QEvent event(QEvent::User);
    return QCoreApplication::sendEvent(receiver, &event);
}

// A terminal echo sink whose every append throws a platform error, so echoing received text fails
// inside the serial receive pass.
class Echo : public EchoSink {
public:
    void appendEcho(const QString &) override { throw PlatformError(err::DeviceNotOpen); }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void eventBoundaryReports_data();
    void eventBoundaryReports();
    void failureInsideTheReportGoesToTheLog();
    void receivePassReportsInTheSameForm();
};

void TestApplication::eventBoundaryReports_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("platform error") << 0 << "Run-time error '53':\r\n\r\nFile not found";
    QTest::newRow("other exception") << 1 << "Run-time error '51':\r\n\r\nbad index";
    QTest::newRow("out of memory") << 2 << "Run-time error '7':\r\n\r\nOut of memory";
    // This row throws an int rather than an exception object, and the expected report uses the
    // generic internal-error text.
    QTest::newRow("not an exception object") << 3 << "Run-time error '51':\r\n\r\nInternal error";
}

void TestApplication::eventBoundaryReports() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    auto *app = qobject_cast<Application *>(QCoreApplication::instance());
    QVERIFY(app);
    FakeMessageBoxes boxes;
    app->setMessageBoxes(&boxes);
    Failing receiver;
    // kind picks the throw; the default branch is reached by row 3 only.
    receiver.fail = [kind] {
        switch (kind) {
        case 0:
            throw PlatformError(err::FileNotFound);
        case 1:
            throw std::out_of_range("bad index");
        case 2:
            throw std::bad_alloc();
        default:
            throw 42;
        }
    };
    QVERIFY(!sendUserEvent(&receiver));
    // Exactly one box, with the exact report text of the row, a critical icon, an OK button and
    // the program title.
    QCOMPARE(boxes.texts(), QStringList{text});
    QCOMPARE(boxes.boxes[0].icon, MsgIcon::Critical);
    QCOMPARE(boxes.boxes[0].buttons, MsgButtons::OK);
    QCOMPARE(boxes.boxes[0].title, QString("Corvina"));

    // The program goes on: the next event is delivered as usual.
    receiver.fail = nullptr;
    sendUserEvent(&receiver);
    // Still one box: the second delivery, with fail cleared, reports nothing.
    QCOMPARE(boxes.boxes.size(), 1);
    // Detached because the application object outlives this stack fake and is shared by every test
    // function in this binary.
    app->setMessageBoxes(nullptr);
}

void TestApplication::failureInsideTheReportGoesToTheLog() {
    auto *app = qobject_cast<Application *>(QCoreApplication::instance());
    FakeMessageBoxes boxes;
    app->setMessageBoxes(&boxes);
    Failing receiver;
    // The outer failure; while its box is open, the show hook below raises a second failure.
    receiver.fail = [] { throw PlatformError(err::PathNotFound); };
    // The open box runs events; one of them fails too.
    boxes.onShow = [&](const FakeMessageBoxes::Box &) {
        receiver.fail = [] { throw PlatformError(err::FileNotFound); };
        // Registered before the nested send so the expected warning is consumed instead of failing
        // the test; the nested failure is logged with the "Unhandled failure: " prefix and gets no
        // box of its own.
        QTest::ignoreMessage(QtWarningMsg,
                             "Unhandled failure: Run-time error '53':\r\n\r\nFile not found");
        sendUserEvent(&receiver);
    };
    sendUserEvent(&receiver);
    // Only the outer failure reached a box.
    QCOMPARE(boxes.texts(), QStringList{"Run-time error '76':\r\n\r\nPath not found"});
    // Once the box is closed the next failure gets its own box.
    boxes.onShow = nullptr;
    sendUserEvent(&receiver);
    // A second box now, so the nesting rule applies only while a report is on screen.
    QCOMPARE(boxes.boxes.size(), 2);
    app->setMessageBoxes(nullptr);
}

void TestApplication::receivePassReportsInTheSameForm() {
    IsmFixture fx;
    Echo echo;
    // Echo on and a port open, so receiving one character makes the throwing sink fail inside the
    // receive pass.
    fx.state.terminalEcho = &echo;
    fx.state.Terminalon = true;
    fx.openPort(1);
    fx.serial.receive("x");
    // Compared against unhandledFailureText for the error's code and message, the same form the
    // event-boundary rows spell out literally.
    QCOMPARE(fx.messages.texts(),
             QStringList{unhandledFailureText(err::DeviceNotOpen, "The device is not open")});
    QCOMPARE(fx.messages.boxes[0].icon, MsgIcon::Critical);
}

int main(int argc, char **argv) {
    // An Application rather than a plain QCoreApplication, so the qobject_cast in the tests finds
    // it.
    Application app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
