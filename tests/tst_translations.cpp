// Qt's own texts follow the system's language: run once in English and once
// under LANG=pt_BR.UTF-8 (see CMakeLists.txt).
#include "Program.h"
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

// Builds a file dialog and makes a file open fail, then compares the texts of both with the
// Portuguese or English wording, whichever the system locale calls for. initTestCase runs before
// the test slot, so the translations are in place when the dialog creates its buttons and label.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { loadQtTranslations(); }
    void qtTextsInSystemLanguage();
};

void TestTranslations::qtTextsInSystemLanguage()
{
    // Only the language counts, not the territory: pt_PT takes the Portuguese branch just as pt_BR
    // does.
    const bool portuguese = QLocale::system().language() == QLocale::Portuguese;
    QFileDialog dialog;
    // A native dialog would not offer the Qt child widgets that findChild looks up below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList buttons;
    for (QAbstractButton *b : dialog.findChild<QDialogButtonBox *>()->buttons())
        buttons << b->text();
    const QString lookIn = dialog.findChild<QLabel *>("lookInLabel")->text();
    QFile missing(QStringLiteral("/nonexistent/quarzel/file"));
    QVERIFY(!missing.open(QIODevice::ReadOnly));
    // Logged before the comparisons, so a failed run still shows every text.
    qInfo() << QLocale::system().name() << buttons << lookIn << missing.errorString();
    if (portuguese) {
        QCOMPARE(buttons, (QStringList{"&Abrir", "Cancelar"}));
        QCOMPARE(lookIn, QString("Procurar em:"));
        QCOMPARE(missing.errorString(), QString("Não existe o arquivo ou pasta"));
    } else {
        QCOMPARE(buttons, (QStringList{"&Open", "Cancel"}));
        QCOMPARE(lookIn, QString("Look in:"));
        // The system's own words: the C library's on Linux, FormatMessage's
        // on Windows (Wine's shorter ones under Wine).
        const QStringList english = QSysInfo::kernelType() == u"winnt"
            ? QStringList{"The system cannot find the path specified.", "Path not found."}
            : QStringList{"No such file or directory"};
        // Wine also reports "winnt", hence either Windows wording passes.
        QVERIFY2(english.contains(missing.errorString()), qPrintable(missing.errorString()));
    }
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
