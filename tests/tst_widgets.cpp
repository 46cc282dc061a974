// The widget helpers: the error box rules, the style lookup, the handler
// guard and the two-digit time field.
#include "Program.h"
#include "BoxWatcher.h"
#include "ErrorReport.h"
#include "Guard.h"
#include "MessageBoxes.h"
#include "NumberField.h"
#include "Style.h"
#include "TestClock.h"
#include "TwoDigitMaskEdit.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QProgressBar>
#include <QProxyStyle>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

class TestWidgets : public QObject
{
    Q_OBJECT
private slots:

    void fullStop_data();
    void fullStop();
    void errorBoxLooksAsDesigned();
    void alarmBoxIgnoresTyping_data();
    void alarmBoxIgnoresTyping();
    void alarmBoxClosesOnClickWhileTyping();
    void styleFound();
    void styleMissing();
    void styledBarIsRepaintedEachPixel();
    void numberFieldShowsEachStep_data();
    void numberFieldShowsEachStep();
    void guardShowsOneBoxAndGoesOn();

    void maskEditKeepsFocusWhileIncomplete();
    void maskEditEscapeAndEnter();
};











void TestWidgets::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Done" << "Done.";
    QTest::newRow("digit") << "Line 5" << "Line 5.";
    QTest::newRow("accented letter") << "Olá" << "Olá.";
    QTest::newRow("exclamation") << "Pronto!" << "Pronto!";
    QTest::newRow("closing parenthesis") << "(x)" << "(x)";
    QTest::newRow("full stop") << "End." << "End.";
    QTest::newRow("blank") << "a " << "a ";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("slash is above the full stop") << "a/" << "a/.";
}

void TestWidgets::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(withFullStop(message), shown);
}

void TestWidgets::errorBoxLooksAsDesigned()
{
    BoxWatcher watcher;
    errorBox("<b>not bold</b> text");
    noticeBox("A notice");
    QCOMPARE(watcher.seen.size(), 2);
    const SeenBox error = watcher.seen.at(0), notice = watcher.seen.at(1);
    QCOMPARE(error.text, QString("<b>not bold</b> text."));
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.format, Qt::PlainText);
    QCOMPARE(error.buttons, QStringList{"OK"});
    QCOMPARE(error.title, applicationTitle());
    QCOMPARE(notice.text, QString("A notice"));
    QCOMPARE(notice.icon, QMessageBox::NoIcon);
    QCOMPARE(notice.buttons.size(), 1);
    QCOMPARE(notice.title, applicationTitle());
}

// Keys every 50 ms into whatever box is open, as from a user typing on in
// another program when the box takes the keyboard.
// Keys as a user typing in another program sends them, on the program's
// clock: `count` keys, `apart` ms from each other.
// Keys go where the window system sends them: to the focused widget of the
// active window, which is the box's OK button once the box is ready.
static void type(TestClock &clock, QMessageBox *box, Qt::Key key, int count, int apart)
{
    for (int i = 0; i < count && box->isVisible(); ++i) {
        clock.move(apart);
        QTest::keyClick(QApplication::focusWidget(), key);
    }
}

// A box found by the watcher may not be active yet (a busy machine): keys
// typed before it is reach the window that had the keyboard, not the box.
static bool readyForKeys(QMessageBox *box)
{
    return QTest::qWaitFor([box] {
        return box->isActiveWindow() && QApplication::focusWidget() && QApplication::focusWidget()->window() == box;
    }, 5000);
}

void TestWidgets::alarmBoxIgnoresTyping_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("openAfterTyping");
    QTest::addColumn<bool>("keyClosesAfterQuiet");
    const int alarm = int(BoxRole::Alarm);
    QTest::newRow("alarm, Enter") << alarm << int(Qt::Key_Return) << true << true;
    QTest::newRow("alarm, Escape") << alarm << int(Qt::Key_Escape) << true << true;
    QTest::newRow("alarm, Space") << alarm << int(Qt::Key_Space) << true << true;
    QTest::newRow("alarm, a letter") << alarm << int(Qt::Key_O) << true << false;
    QTest::newRow("ordinary box, Enter") << int(BoxRole::Ordinary) << int(Qt::Key_Return) << false << true;
}

void TestWidgets::alarmBoxIgnoresTyping()
{
    QFETCH(int, role);
    QFETCH(int, key);
    QFETCH(bool, openAfterTyping);
    QFETCH(bool, keyClosesAfterQuiet);
    TestClock clock;
    enum Stage { Typing, Quiet, KeySent, ClosedByHand } stage = Typing, closedIn = Typing;
    bool closed = false;
    BoxWatcher watcher;
    bool ready = false;
    watcher.onBox = [&](QMessageBox *box) {
        QObject::connect(box, &QDialog::finished, box, [&] { closed = true; closedIn = stage; });
        if (!(ready = readyForKeys(box)))
            return true;
        // Typing on for a second and a half, each key well within the quiet
        // time of the one before, the last just under it.
        type(clock, box, Qt::Key(key), 14, 100);
        type(clock, box, Qt::Key(key), 1, AlarmKeyQuietMs - 1);
        stage = Quiet;
        // A second of quiet, then one deliberate key.
        clock.move(1000);
        stage = KeySent;
        type(clock, box, Qt::Key(key), 1, 0);
        stage = ClosedByHand;
        return !closed;
    };
    noticeBox("Time is up", BoxRole(role));
    QCOMPARE(watcher.seen.size(), 1);
    QVERIFY(ready);
    QVERIFY(closed);
    QCOMPARE(closedIn, !openAfterTyping ? Typing : keyClosesAfterQuiet ? KeySent : ClosedByHand);
}

void TestWidgets::alarmBoxClosesOnClickWhileTyping()
{
    TestClock clock;
    BoxWatcher watcher;
    bool closedByClick = false;
    watcher.onBox = [&](QMessageBox *box) {
        bool closed = false;
        QObject::connect(box, &QDialog::finished, box, [&] { closed = true; });
        if (!readyForKeys(box))
            return true;
        type(clock, box, Qt::Key_Space, 4, 50);
        QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
        closedByClick = closed;
        return !closed;
    };
    errorBox("Time is up", BoxRole::Alarm);
    QVERIFY(closedByClick);
    QCOMPARE(watcher.seen.at(0).text, QString("Time is up."));
}



void TestWidgets::styleFound()
{
    QVERIFY(applyStyle("tabletDARK"));
    auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(style->baseStyle()->name(), QString("fusion"));
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 80);
    QVERIFY(QApplication::palette().color(QPalette::WindowText).lightness() > 200);
}

void TestWidgets::styleMissing()
{
    BoxWatcher watcher;
    QVERIFY(!applyStyle("Carbon"));
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).text, QString("Style 'Carbon' not found"));
    QCOMPARE(watcher.seen.at(0).buttons, QStringList{"Close"});
}

// The bar is filled smoothly: what it shows may lag its value by a pixel at
// most, also in an hour's count, where the value moves a pixel every 21 s.
void TestWidgets::styledBarIsRepaintedEachPixel()
{
    QVERIFY(applyStyle("TabletDark"));
    QProgressBar bar;
    bar.setTextVisible(false);
    bar.setRange(0, 3600);
    bar.setValue(3600);
    bar.resize(169, 17);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    struct PaintedValue : QObject
    {
        int value = -1;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                value = static_cast<QProgressBar *>(o)->value();
            return false;
        }
    } painted;
    bar.installEventFilter(&painted);
    for (int v = 3599; v >= 3400; --v) {
        bar.setValue(v);
        QCoreApplication::processEvents();
        QVERIFY2(painted.value >= 0 && (painted.value - v) * bar.width() <= bar.maximum(),
                 qPrintable(QString("value %1, painted %2").arg(v).arg(painted.value)));
    }
}

void TestWidgets::numberFieldShowsEachStep_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("last digit") << QStringList{"20", "19", "18", "11", "10"};
    QTest::newRow("both digits") << QStringList{"20", "19", "10", "09"};
    QTest::newRow("digits lost") << QStringList{"101", "100", "99", "98", "10", "9", "8", "0"};
    QTest::newRow("six digits to five") << QStringList{"100001", "100000", "99999", "99998"};
    QTest::newRow("from a sentence") << QStringList{"Configure o módulo antes!", "90", "89"};
    QTest::newRow("to a sentence") << QStringList{"5", "Configure o módulo antes!"};
}

// What the window system was last given for the field is, after every
// change, what a whole repaint of the field shows: no step of a count leaves
// a glyph of the one before on the screen.
void TestWidgets::numberFieldShowsEachStep()
{
    QFETCH(QStringList, texts);
    QVERIFY(applyStyle("TabletDark"));
    QWidget window;
    window.resize(185, 40);
    auto *field = new NumberField(&window);
    field->setReadOnly(true);
    field->setGeometry(8, 10, 169, 21);
    field->setText(texts.first());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    struct PaintedArea : QObject
    {
        QRegion region;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                region += static_cast<QPaintEvent *>(e)->region();
            return false;
        }
    } painted;
    QCoreApplication::processEvents(); // the first paint of the window
    field->installEventFilter(&painted);
    for (qsizetype i = 1; i < texts.size(); ++i) {
        const QString &text = texts[i];
        painted.region = {};
        field->setText(text);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY2(!painted.region.isEmpty(), qPrintable("nothing painted for " + text));
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage()
                                 .copy(field->geometry()).convertToFormat(QImage::Format_RGB32);
        const QImage whole = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(shown == whole, qPrintable("after " + text));
    }
}

void TestWidgets::guardShowsOneBoxAndGoesOn()
{
    BoxWatcher watcher;
    QPushButton button;
    int reached = 0, after = 0;
    QObject::connect(&button, &QPushButton::clicked, &button, guard([&] {
        ++reached;
        throw ErrorReport("Broken here");
        ++after;
    }));
    button.click();
    QCOMPARE(watcher.seen.size(), 0); // the box waits until the handler has unwound
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).text, QString("Broken here."));
    QCOMPARE(watcher.seen.at(0).icon, QMessageBox::Critical);
    button.click(); // the program goes on
    QTRY_COMPARE(watcher.seen.size(), 2);
    QCOMPARE(reached, 2);
    QCOMPARE(after, 0);

    QObject::connect(&button, &QPushButton::pressed, &button, guard([] { throw 42; }));
    button.click();
    QTRY_COMPARE(watcher.seen.size(), 4);
    // Both handlers ran: the failure without a text shows an empty box, the
    // report its own text, whichever box the watcher met first.
    const QSet<QString> texts{watcher.seen.at(2).text, watcher.seen.at(3).text};
    QCOMPARE(texts, (QSet<QString>{QString(), QString("Broken here.")}));
}



namespace {
struct MaskForm
{
    QWidget window;
    TwoDigitMaskEdit *field = new TwoDigitMaskEdit(&window);
    QLineEdit *other = new QLineEdit(&window);
    QPushButton *button = new QPushButton("Go", &window);
    int clicks = 0;
    MaskForm()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, &window, [this] { ++clicks; });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(field, Qt::LeftButton);
    }
};
}

void TestWidgets::maskEditKeepsFocusWhileIncomplete()
{
    BoxWatcher watcher;
    MaskForm f;
    QTRY_VERIFY(f.field->hasFocus());
    QCOMPARE(f.field->maskedText(), QString("00"));
    f.field->selectAll();
    QTest::keyClick(f.field, Qt::Key_Delete);
    QTest::keyClicks(f.field, "7");
    QCOMPARE(f.field->maskedText(), QString("7_"));

    QTest::keyClick(f.field, Qt::Key_Tab); // by keyboard
    QVERIFY(f.field->hasFocus());
    QCOMPARE(f.field->cursorPosition(), 1);
    QTest::mouseClick(f.button, Qt::LeftButton); // by mouse: the click is dropped
    QCOMPARE(f.clicks, 0);
    QTRY_COMPARE(watcher.seen.size(), 2);
    // The field keeps the window's focus; whether the window is active again
    // once the boxes have closed is the window system's business (a loaded
    // machine may hand the activation back later).
    QCOMPARE(f.field->window()->focusWidget(), f.field);
    QCOMPARE(watcher.seen.at(0).text, QString("Invalid input value.  Use escape key to abandon changes."));

    QTest::keyClicks(f.field, "3");
    QCOMPARE(f.field->maskedText(), QString("73"));
    QTest::mouseClick(f.button, Qt::LeftButton);
    QCOMPARE(f.clicks, 1);
    runQueued();
    QCOMPARE(watcher.seen.size(), 2);
}

void TestWidgets::maskEditEscapeAndEnter()
{
    BoxWatcher watcher;
    MaskForm f;
    QTRY_VERIFY(f.field->hasFocus());
    f.field->setText("42");
    QTest::keyClick(f.field, Qt::Key_Tab);
    QTRY_VERIFY(f.other->hasFocus()); // unchanged by the user: not tested
    QTest::keyClick(f.other, Qt::Key_Backtab);
    QTRY_VERIFY(f.field->hasFocus());
    f.field->setCursorPosition(0);
    QTest::keyClick(f.field, Qt::Key_Delete);
    QCOMPARE(f.field->maskedText(), QString("_2"));
    QTest::keyClick(f.field, Qt::Key_Return); // tests in place
    QTRY_COMPARE(watcher.seen.size(), 1);
    QTRY_VERIFY(f.field->hasFocus());
    QTest::keyClick(f.field, Qt::Key_Escape); // the text it had on arrival
    QCOMPARE(f.field->maskedText(), QString("42"));
    QTest::keyClick(f.field, Qt::Key_Tab);
    QTRY_VERIFY(f.other->hasFocus());
    QCOMPARE(watcher.seen.size(), 1);
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
