// The window set: six windows from their designs, hidden until shown, closing
// hides them, closing the countdown window ends the program; the start-up
// timer ticks once, and only when the event loop runs.
#include "SettingsFile.h"
#include "BoxWatcher.h"
#include "Languages.h"
#include "Unit1.h"
#include "LoadedLibraries.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "WindowSet.h"
#include "Workspace.h"
#include "SoundPlayer.h"
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

// Builds the whole set of windows anew for each test function and data row, then checks its state,
// its layout and how it behaves once events run. init() makes the Workspace before the WindowSet,
// so the windows are created with bin/ as the working directory, and the tests reach them through
// the global Form pointers, which follow the current set. Qt Test runs the slots in the order of
// their declaration, and that order matters: a library once loaded, or an application font once
// removed, changes the process for the tests that follow.
class TestApp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // First: before anything loads a sound or ends the program's event loop.
    void soundStackLoadsOnTheFirstSound();
    void creationOrder();
    void designs_data();
    void designs();
    void closingHidesAndKeepsContents();
    void closingTheCountdownWindowEndsTheProgram();
    void startupTimerTicksOnceWhenTheLoopRuns();
    void setsStartFresh();
    void tabOrders_data();
    void tabOrders();
    void noTextIsCut_data();
    void noTextIsCut();

private:
    // Declared before the set, so that the set is destroyed first even when cleanup() has not run.
    std::unique_ptr<Workspace> m_ws;
    std::unique_ptr<WindowSet> m_set;
};

void TestApp::init()
{
    m_ws = std::make_unique<Workspace>();
    m_set = std::make_unique<WindowSet>();
}

void TestApp::cleanup()
{
    // The windows go first, while the folder they were built in is still the working directory.
    m_set.reset();
    m_ws.reset();
}

void TestApp::creationOrder()
{
    QStringList classes;
    for (QWidget *w : m_set->windows())
        classes << w->metaObject()->className();
    // The order of creation differs from the order of the numbers: the countdown window comes
    // first, and Form1 is third.
    QCOMPARE(classes, (QStringList{"TForm2", "TForm3", "TForm1", "TForm4", "TForm5", "TForm6"}));
    QCOMPARE(m_set->windows().constFirst(), static_cast<QWidget *>(Form2));
}

static QWidget *form(int n)
{
    // The array is filled at each call, so it holds the windows of the current set even after a
    // test has replaced m_set. n runs from 1 to 6 and is not checked: form(2) reads forms[1],
    // which is Form2.
    QWidget *forms[] = {Form1, Form2, Form3, Form4, Form5, Form6};
    return forms[n - 1];
}

void TestApp::designs_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<bool>("minimize");
    QTest::addColumn<bool>("maximize");
    QTest::newRow("Form2 countdown") << 2 << "Quarzel" << QSize(192, 188) << int(Qt::Window) << false << false << false;
    QTest::newRow("Form3 settings") << 3 << "Quarzel - Configurações" << QSize(512, 461) << int(Qt::Window) << false << true << false;
    QTest::newRow("Form1 about") << 1 << "Quarzel - Sobre" << QSize(508, 112) << int(Qt::Window) << false << true << false;
    QTest::newRow("Form4 message") << 4 << "Quarzel - Mensagem" << QSize(447, 162) << int(Qt::Window) << true << true << false;
    QTest::newRow("Form5 reset") << 5 << "Quarzel" << QSize(385, 126) << int(Qt::Window) << true << false << false;
    QTest::newRow("Form6 editor") << 6 << "Quarzel - editar idioma" << QSize(768, 498) << int(Qt::Window) << true << true << true;
}

void TestApp::designs()
{
    QFETCH(int, number);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(int, type);
    QFETCH(bool, resizable);
    QFETCH(bool, minimize);
    QFETCH(bool, maximize);
    QWidget *w = form(number);
    QVERIFY(w);
    QVERIFY(w->isHidden());
    QCOMPARE(w->windowTitle(), caption);
    // Below a menu bar, the client area is the central widget.
    auto *main = qobject_cast<QMainWindow *>(w);
    const QSize size = main ? main->centralWidget()->size() : w->size();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Measured after the window is exposed, because a main window gives its central widget its
    // final size when its layout is activated on showing.
    QCOMPARE(main ? main->centralWidget()->size() : w->size(), client);
    Q_UNUSED(size);
    const Qt::WindowFlags flags = w->windowFlags();
    // The type bits are compared as a whole, since Qt::Dialog contains the Qt::Window bit and a
    // test of that bit alone would accept a dialog.
    QCOMPARE(int(flags & Qt::WindowType_Mask), type);
    // A window of fixed size has equal minimum and maximum sizes; Form2, for instance, must have
    // the same limits on both sides.
    QCOMPARE(w->minimumSize() != w->maximumSize(), resizable);
    QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimize);
    QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), maximize);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // This is the family asked for, not the one drawn: it reads Tahoma even where the font is
    // absent. noTextIsCut() asks QFontInfo for the real one.
    QCOMPARE(w->font().family(), QString("Tahoma"));
    QVERIFY(!w->windowIcon().isNull());
}

void TestApp::closingHidesAndKeepsContents()
{
    Form4->show();
    Form4->Memo1->setPlainText("remember me");
    // Form2 is left out, because closing it ends the program. Form4 is among those closed, so its
    // text has to survive the hiding that follows close().
    for (int n : {1, 3, 4, 5, 6}) {
        form(n)->show();
        QVERIFY(QTest::qWaitForWindowExposed(form(n)));
        QVERIFY(form(n)->close());
        QVERIFY(form(n)->isHidden());
    }
    QVERIFY(Form2); // all six still exist
    Form4->show();
    QCOMPARE(Form4->Memo1->toPlainText(), QString("remember me"));
}

void TestApp::closingTheCountdownWindowEndsTheProgram()
{
    Form2->show();
    Form3->show(); // other windows visible do not keep the program running
    Form4->show();
    // The close waits for the event loop, since a request to quit made before exec() has no
    // effect.
    QTimer::singleShot(0, Form2, [] { Form2->close(); });
    // Without this second timer a failure would hang the test. If the loop still runs after five
    // seconds, exec() returns 7 and the comparison with 0 fails.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); }); // would mean "still running"
    QCOMPARE(QApplication::exec(), 0);
}

void TestApp::startupTimerTicksOnceWhenTheLoopRuns()
{
    // Created running; it ticks from the event loop, once.
    QSignalSpy ticks(Settings->Timer3, &QTimer::timeout);
    QVERIFY(Settings->Timer3->isActive());
    QCOMPARE(Settings->Timer3->interval(), 500);
    // This runs the event loop while it polls, for up to Qt's default of five seconds, ten times
    // the interval. The spy was connected before any event was processed in this test, so it
    // counts the tick that stops the timer.
    QTRY_VERIFY(!Settings->Timer3->isActive()); // ticked, and stopped for good
    QCOMPARE(ticks.size(), 1);
}

void TestApp::setsStartFresh()
{
    Form2->setLength(12);
    Form4->Memo1->setPlainText("old");
    // The old set is destroyed explicitly, because a plain assignment would build the new set
    // while the old one still existed, with both using the same global pointers.
    m_set.reset();
    // The globals must read as null between two sets, so that nothing can reach a destroyed window
    // through them.
    QVERIFY(!Form2 && !Form6);
    m_set = std::make_unique<WindowSet>();
    QCOMPARE(Form2->Edit1->text(), QString("Configure o módulo antes!"));
    QCOMPARE(Form4->Memo1->toPlainText(), QString("Digite sua mensagem aqui! - Opcional"));
    QCOMPARE(Form2->alarmPhase(), 0);
    QCOMPARE(Form3->languageCode, 0.0f);
}

void TestApp::tabOrders_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("order");
    // The first name in each list is also where tabOrders() starts its walk, so it must name an
    // existing control.
    QTest::newRow("countdown") << 2 << QStringList{"Edit1", "Button1", "Edit2", "Button2", "Button3"};
    QTest::newRow("reset") << 5 << QStringList{"Button1", "Button2"};
    QTest::newRow("settings") << 3 << QStringList{"MaskEdit1", "MaskEdit2", "MaskEdit3", "Button3", "CheckBox1",
                                                  "CheckBox2", "RadioButton1", "RadioButton2", "RadioButton3",
                                                  "Button1", "Button2", "RadioButton4", "RadioButton5",
                                                  "RadioButton6", "Button4", "CheckBox4", "Edit1"};
}

// The controls that Tab visits, in order, from the first one.
void TestApp::tabOrders()
{
    QFETCH(int, number);
    QFETCH(QStringList, order);
    QWidget *w = form(number);
    QStringList seen;
    QWidget *first = w->findChild<QWidget *>(order.first());
    QWidget *c = first;
    // The focus chain is a ring that also holds labels and containers, so those without
    // Qt::TabFocus and the disabled ones are passed over. The walk ends on return to the first
    // control; the limit of 40 names ends it if the chain keeps yielding controls without coming
    // back. Visibility is not considered, as the window has not been shown.
    do {
        if (c->focusPolicy() & Qt::TabFocus && c->isEnabled())
            seen << c->objectName();
        c = c->nextInFocusChain();
    } while (c != first && seen.size() < 40);
    QCOMPARE(seen, order);
}

void TestApp::noTextIsCut_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("tahoma");
    // The rows with Tahoma come first, because the others remove the application fonts of the
    // whole process.
    QTest::newRow("Portuguese, Tahoma") << "pt" << true;
    QTest::newRow("English, Tahoma") << "en" << true;
    QTest::newRow("Portuguese, without Tahoma") << "pt" << false;
    QTest::newRow("English, without Tahoma") << "en" << false;
}

// The width a control has for its text, and the widest line of that text.
static QPair<int, int> roomAndText(QWidget *w)
{
    // A widget of another kind leaves text empty and room at 0, so the result is {0, 0} and counts
    // as fitting.
    QString text;
    int room = 0;
    if (auto *label = qobject_cast<QLabel *>(w)) {
        text = label->text();
        room = label->contentsRect().width() - 2 * label->margin() - label->indent();
    } else if (auto *button = qobject_cast<QPushButton *>(w)) {
        QStyleOptionButton option;
        // The style computes the contents from the option, so the option needs the button's
        // current rectangle, state and font metrics.
        option.initFrom(button);
        // The mnemonic mark is not drawn as a character: "&Ok" is measured as "Ok".
        text = button->text().remove(u'&');
        room = w->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        auto *button = static_cast<QAbstractButton *>(w);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        text = button->text().remove(u'&');
        // The contents rectangle leaves out the box or circle and its spacing, so the room is what
        // remains for the text.
        const auto contents = qobject_cast<QCheckBox *>(w) ? QStyle::SE_CheckBoxContents
                                                            : QStyle::SE_RadioButtonContents;
        room = w->style()->subElementRect(contents, &option, button).width();
    }
    int widest = 0;
    // A text with line breaks needs the width of its longest line, not of all its lines together.
    for (const QString &line : text.split(u'\n'))
        widest = qMax(widest, w->fontMetrics().horizontalAdvance(line));
    return {room, widest};
}

void TestApp::noTextIsCut()
{
    QFETCH(QString, language);
    QFETCH(bool, tahoma);
    // Windows has Tahoma itself, and Qt's offscreen platform there measures
    // no real font: this is the Linux fallback's test.
    if (QSysInfo::kernelType() == u"winnt")
        QSKIP("the fonts of Linux desktops");
    if (!tahoma) {
        // As on a system without Wine's Tahoma: the windows are laid out anew.
        m_set.reset();
        // The windows are already gone, so none holds the font while it is removed. The new set is
        // told to do without Wine's font, and the check in between makes sure that no installed
        // Tahoma would make the row meaningless.
        QFontDatabase::removeAllApplicationFonts();
        QVERIFY(!QFontDatabase::families().contains("Tahoma"));
        m_set = std::make_unique<WindowSet>(WindowSet::Fonts::WithoutWine);
    }
    // QFontInfo tells which font was really chosen, so this confirms that the row measures the
    // font it names.
    QCOMPARE(QFontInfo(Form2->font()).family() == "Tahoma", tahoma);
    // Laid out as on screen.
    for (QWidget *window : m_set->windows()) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // Portuguese needs no step, being the language of the designs. For English the lines are
    // loaded first and then applied, after the windows have their final sizes.
    if (language == "en") {
        Form3->Memo1.loadFromFile(QUARZEL_DATA "/idiomas/en.idioma");
        ApplyLanguage(FirstCaptionLine);
    }
    QStringList cut;
    for (QWidget *window : m_set->windows()) {
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // Hidden labels and buttons are still measured, as they may be shown later; other
            // hidden widgets are skipped.
            if (w->isHidden() && !qobject_cast<QLabel *>(w) && !qobject_cast<QAbstractButton *>(w))
                continue;
            if (auto *label = qobject_cast<QLabel *>(w); label && label->wordWrap()) {
                // A wrapping label breaks its own lines, so its widest line says nothing. It is
                // cut when the height it needs at its present width is more than it has.
                if (label->heightForWidth(label->width()) > label->height())
                    cut << label->objectName() + ": " + label->text();
                continue;
            }
            const auto [room, widest] = roomAndText(w);
            // Equality fits: a text of 70 px in 70 px of room passes, one of 71 px is reported.
            // The cases are collected, so that one failure names them all.
            if (widest > room)
                cut << QString("%1 %2: \"%3\" needs %4 px, has %5")
                           .arg(window->objectName(), w->objectName(), w->property("text").toString())
                           .arg(widest).arg(room);
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
}

QTEST_MAIN(TestApp)
// The start loads no multimedia: the sound module comes with the first
// sound, here the desktop's error sound made ready at Start.
void TestApp::soundStackLoadsOnTheFirstSound()
{
    Form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QVERIFY(!libraryLoaded("Qt6Multimedia"));
    QVERIFY(!libraryLoaded("canberra"));
    QVERIFY(!libraryLoaded("quarzel-sound"));

    // The length is set before Start is pressed, so that there is a count to start.
    Form2->setLength(60);
    Form2->Button2Click();
    // No event is processed between the click and this stop, so the count never ticks. The
    // libraries checked next must therefore have been loaded within Button2Click() itself.
    Form2->Timer1->stop();
    QVERIFY(libraryLoaded("quarzel-sound"));
    QVERIFY(libraryLoaded("Qt6Multimedia"));
}

#include "tst_app.moc"
