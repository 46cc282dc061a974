// What screen readers are told: the text fields' attribute runs, the roles and
// texts of the windows that ask or tell, the keys that open the file chooser.
#include "FileField.h"
#include "TestProgram.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit5.h"
#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <memory>

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fieldsReportOneRun_data();
    void fieldsReportOneRun();
    void resetWindowIsAnAlertWithItsQuestion();
    void settingsSayTheirGroups();
    void soundFieldKeysOpenTheChooser_data();
    void soundFieldKeysOpenTheChooser();

private:
    std::unique_ptr<TestProgram> m_program;
};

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

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
