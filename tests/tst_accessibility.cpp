// What screen readers are told: the text fields' attribute runs, the roles and
// texts of the windows that ask or tell, the keys that open the file chooser.
#include "BoxWatcher.h"
#include "MessageBoxes.h"
#include "FileField.h"
#include "TestProgram.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QProgressBar>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <memory>

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fieldsReportOneRun_data();
    void fieldsReportOneRun();
    void resetWindowIsAnAlertWithItsQuestion();
    void windowRoles_data();
    void windowRoles();
    void boxesAreAlerts();
    void settingsSayTheirGroups();
    void soundFieldKeysOpenTheChooser_data();
    void soundFieldKeysOpenTheChooser();
    void countChangesAtMinutesAndLastSeconds_data();
    void countChangesAtMinutesAndLastSeconds();
    void focusGoesOutBeforeTheCaret();
    void laterHandlerHearsEveryEvent();

private:
    std::unique_ptr<TestProgram> m_program;
};

// What reaches the screen reader: the events the program's filter passes on,
// and whether the test was telling one then (Qt 6.8 tells its own also with no
// screen reader; 6.4 none).
struct Heard
{
    QObject *object;
    QAccessible::Event type;
    bool told;
};
static QList<Heard> heard;
static bool telling = false;

static void hear(QAccessibleEvent *event)
{
    heard.append({event->object(), event->type(), telling});
}

static bool heardTextOrValue(QObject *object)
{
    return std::any_of(heard.cbegin(), heard.cend(), [object](const Heard &h) {
        return h.object == object && h.type != QAccessible::Focus && h.type != QAccessible::StateChanged;
    });
}

void TestAccessibility::initTestCase()
{
    // In place before the program's filter, which passes events on to it.
    QAccessible::installUpdateHandler(hear);
}

// The offscreen platform has no screen reader, so Qt 6.4 tells none of the
// widgets' events: the test tells them as Qt does when one listens, to the
// handler installed last.
static void tell(QAccessibleEvent *event)
{
    const QAccessible::UpdateHandler top = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(top);
    telling = true;
    top(event);
    telling = false;
}

static QList<Heard> heardOf(QObject *object)
{
    QList<Heard> of;
    std::copy_if(heard.cbegin(), heard.cend(), std::back_inserter(of), [object](const Heard &h) { return h.object == object; });
    return of;
}

static void tellText(QLineEdit *edit, const QString &text)
{
    const QString before = edit->text();
    edit->setText(text);
    QAccessibleTextUpdateEvent event(edit, 0, before, text);
    tell(&event);
}

static void tellValue(QProgressBar *bar, int value)
{
    bar->setValue(value);
    QAccessibleValueChangeEvent event(bar, value);
    tell(&event);
}

void TestAccessibility::init()
{
    m_program = std::make_unique<TestProgram>();
    m_program->start();
}

void TestAccessibility::cleanup()
{
    m_program.reset();
}

static QLineEdit *field(const QString &name)
{
    if (name == "count")
        return Form2->Edit1;
    if (name == "chosen time")
        return Form2->Edit2;
    if (name == "hours")
        return Form3->MaskEdit1;
    return Form3->Edit1;
}

void TestAccessibility::fieldsReportOneRun_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("count, two digits") << "count" << "19";
    QTest::newRow("count, one digit") << "count" << "7";
    QTest::newRow("chosen time") << "chosen time" << "3600";
    QTest::newRow("hours") << "hours" << "20";
    QTest::newRow("sound file") << "sound" << "/home/ana/Música/despertador.mp3";
    QTest::newRow("empty sound file") << "sound" << "";
}

// A screen reader reads a field up to the end of the attribute run it is in:
// each field is one run over its whole text, and reads as its text.
void TestAccessibility::fieldsReportOneRun()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QLineEdit *edit = field(name);
    edit->setText(text);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(iface);
    QAccessibleTextInterface *textIface = iface->textInterface();
    QVERIFY(textIface);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->state().readOnly, edit->isReadOnly());
    const int length = int(edit->text().size());
    QCOMPARE(textIface->characterCount(), length);
    QCOMPARE(textIface->text(0, length), edit->text());
    QCOMPARE(iface->text(QAccessible::Value), edit->text());
    for (int offset : {0, length / 2, qMax(0, length - 1)}) {
        int start = -1, end = -1;
        textIface->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, length);
    }
}

// A screen reader reads an alert's labels out when it opens, as it does a
// message box's.
void TestAccessibility::resetWindowIsAnAlertWithItsQuestion()
{
    Form5->show();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(Form5);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::AlertMessage);
    QStringList labels;
    for (int i = 0; i < iface->childCount(); ++i) {
        if (iface->child(i)->role() == QAccessible::StaticText)
            labels << iface->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(labels, (QStringList{"Você tem certeza?", "Esse processo não pode ser desfeito!"}));
    Form5->hide();
}

void TestAccessibility::windowRoles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("shownFirst");
    for (bool shown : {false, true}) {
        const char *when = shown ? ", shown" : ", as made";
        QTest::addRow("About%s", when) << "Form1" << int(QAccessible::Dialog) << shown;
        QTest::addRow("countdown%s", when) << "Form2" << int(QAccessible::Client) << shown;
        QTest::addRow("settings%s", when) << "Form3" << int(QAccessible::Client) << shown;
        QTest::addRow("message%s", when) << "Form4" << int(QAccessible::Dialog) << shown;
        QTest::addRow("reset%s", when) << "Form5" << int(QAccessible::AlertMessage) << shown;
        QTest::addRow("language editor%s", when) << "Form6" << int(QAccessible::Window) << shown;
    }
}

// Each window has the role a screen reader announces it by, whatever Qt made
// for it while the window was being built (a plain window's interface, as
// Qt 6.6 and later make one when setupUi sets the title).
void TestAccessibility::windowRoles()
{
    QFETCH(QString, window);
    QFETCH(int, role);
    QFETCH(bool, shownFirst);
    const QHash<QString, QWidget *> windows{{"Form1", Form1}, {"Form2", Form2}, {"Form3", Form3},
                                            {"Form4", Form4}, {"Form5", Form5}, {"Form6", Form6}};
    QWidget *w = windows.value(window);
    QVERIFY(w);
    if (shownFirst) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    w->hide();
}

// The boxes are alerts, read out when they open.
void TestAccessibility::boxesAreAlerts()
{
    BoxWatcher watcher;
    int role = -1;
    watcher.onBox = [&](QMessageBox *box) {
        role = int(QAccessible::queryAccessibleInterface(box)->role());
        return true;
    };
    noticeBox(QStringLiteral("Wake up"));
    QCOMPARE(role, int(QAccessible::AlertMessage));
    role = -1;
    errorBox(QStringLiteral("Cannot open the sound file"));
    QCOMPARE(role, int(QAccessible::AlertMessage));
}

// The options under "Mostrar:" and "Estilo da borda do contador:" carry
// their label; the time fields say what they hold, and keep their names.
void TestAccessibility::settingsSayTheirGroups()
{
    Form3->show();
    const auto described = [](QWidget *w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
    };
    QCOMPARE(described(Form3->CheckBox2), QString("Mostrar:"));
    QCOMPARE(described(Form3->RadioButton3), QString("Estilo da borda do contador:"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Form3->MaskEdit2)->text(QAccessible::Name), QString("MM"));
    QCOMPARE(described(Form3->MaskEdit2), QString("Minutos"));
    QVERIFY(described(Form3->Edit1).startsWith(FileField::chooserKeys()));
    // The hours are labelled by "HH:MM:SS", and named "HH" still.
    const auto labels = QAccessible::queryAccessibleInterface(Form3->MaskEdit1)->relations(QAccessible::Label);
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(),
                        [](const auto &relation) { return relation.first->object() == Form3->Label2; }));
    QCOMPARE(QAccessible::queryAccessibleInterface(Form3->MaskEdit1)->text(QAccessible::Name), QString("HH"));
    Form3->hide();
}

void TestAccessibility::soundFieldKeysOpenTheChooser_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
}

void TestAccessibility::soundFieldKeysOpenTheChooser()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Form3->show();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    Form3->Edit1->setFocus();
    QVERIFY(Form3->SpeedButton1->focusPolicy() == Qt::NoFocus); // the "*" button stays out of the Tab order
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    QTest::keyClick(Form3->Edit1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(opened);
    Form3->hide();
}

void TestAccessibility::countChangesAtMinutesAndLastSeconds_data()
{
    QTest::addColumn<bool>("counting");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("fieldTold");
    QTest::addColumn<bool>("barTold");
    QTest::newRow("two minutes") << true << 120 << true << true;
    QTest::newRow("between minutes") << true << 119 << false << false;
    QTest::newRow("a minute") << true << 60 << true << true;
    QTest::newRow("eleven seconds") << true << 11 << false << false;
    QTest::newRow("ten seconds") << true << 10 << true << false;
    QTest::newRow("one second") << true << 1 << true << false;
    QTest::newRow("zero, the alarm's moment") << true << 0 << true << false;
    QTest::newRow("stopped") << false << 119 << true << true;
}

// While the count runs, a screen reader hears the field and the bar change at
// each whole minute left, the field in the last ten seconds, the bar never at
// 0 (the alarm speaks then); stopped, every change.
void TestAccessibility::countChangesAtMinutesAndLastSeconds()
{
    QFETCH(bool, counting);
    QFETCH(int, left);
    QFETCH(bool, fieldTold);
    QFETCH(bool, barTold);
    Form2->setLength(200);
    Form2->show();
    if (counting)
        Form2->Timer1->start(1'000'000);
    tellText(Form2->Edit1, "150");
    tellValue(Form2->ProgressBar1, 150);
    heard.clear();
    tellText(Form2->Edit1, QString::number(left));
    tellValue(Form2->ProgressBar1, left);
    QCOMPARE(heardTextOrValue(Form2->Edit1), fieldTold);
    QCOMPARE(heardTextOrValue(Form2->ProgressBar1), barTold);
    Form2->Timer1->stop();
}

// A field that gets the focus is announced before what its focus-in did to
// its cursor or selection: Qt tells the cursor first, and the filter holds it
// until the focus has gone out.
void TestAccessibility::focusGoesOutBeforeTheCaret()
{
    Form3->show();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    Form3->MaskEdit1->setFocus(Qt::TabFocusReason);
    heard.clear();
    Form3->MaskEdit2->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), Form3->MaskEdit2);
    if (heardOf(Form3->MaskEdit2).isEmpty()) {
        // Qt said nothing of its own: what it says when a screen reader
        // listens, the cursor first, is held until the focus has gone out.
        QAccessibleTextCursorEvent caret(Form3->MaskEdit2, 0);
        tell(&caret);
        QVERIFY(heardOf(Form3->MaskEdit2).isEmpty());
        QAccessibleEvent focus(Form3->MaskEdit2, QAccessible::Focus);
        tell(&focus);
    }
    const QList<Heard> said = heardOf(Form3->MaskEdit2);
    QCOMPARE(said.size(), 2);
    QCOMPARE(said[0].type, QAccessible::Focus);
    QVERIFY(said[1].type == QAccessible::TextCaretMoved || said[1].type == QAccessible::TextSelectionChanged);
    // Once its focus is out, the field's cursor moves are told as they come.
    QAccessibleTextCursorEvent moved(Form3->MaskEdit2, 1);
    tell(&moved);
    QCOMPARE(heardOf(Form3->MaskEdit2).size(), 3);
    Form3->hide();
}

// A handler installed after the program's filter, passing events on to it
// as a handler does, hears every event, not only the first.
void TestAccessibility::laterHandlerHearsEveryEvent()
{
    static QAccessible::UpdateHandler below = nullptr;
    static int heardAbove = 0;
    heardAbove = 0;
    below = QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
        if (telling) // not Qt's own, where Qt tells them
            ++heardAbove;
        below(event);
    });
    const auto putBack = qScopeGuard([] { QAccessible::installUpdateHandler(below); });
    heard.clear();
    for (const char *text : {"one", "two", "three"})
        tellText(Form3->Edit1, QString::fromLatin1(text));
    QCOMPARE(heardAbove, 3);
    // and each went on through the filter
    QCOMPARE(std::count_if(heard.cbegin(), heard.cend(), [](const Heard &h) { return h.told; }), 3);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
