// Languages: the caption table, the language code and switch, the start-up
// language, the language editor and the About window.
#include "SettingsFile.h"
#include "BoxWatcher.h"
#include "Controls.h"
#include "Guard.h"
#include "Languages.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "TestProgram.h"
#include <QAccessible>
#include <QAction>
#include <QProgressBar>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QTest>
#include <memory>

// Checks that language files reach the right captions, that switching and start-up choose the
// right file, and that the language editor, the About links and the accessible names work. init()
// starts a new program for each test, and the tests act on its windows through Form1 to Form6.
// applyFile() puts lines straight into Form3->Memo1 and applies them, while save() takes the
// user's way through the settings window, which reads the files in the workspace. shownText()
// reads a caption back for the table test. Tests of start-up stop the program, change its files
// and start it again.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Keeps the order and the repeats, so a test can compare the whole list of openings.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by name through the meta-object system, so it has to stay a slot
    // called `open` that takes a QUrl.
    void open(const QUrl &url) { opened << url; }
};

class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void captionTable_data();
    void captionTable();
    void shortFileEmptiesTheRest();
    void longFileChangesNothingMore();
    void languageCode_data();
    void languageCode();
    void switching();
    void startupLanguage_data();
    void startupLanguage();
    void languageChangeKeepsChosenSound();
    void languageChangeKeepsTypedMessage();

    void editorRoundTrip_data();
    void editorRoundTrip();
    void editorShiftEnterIsALineBreak();
    void editorDiscardsOnReopen();
    void editorFailures();

    void aboutLinks();
    void accessibleNamesFollowTheLanguage();

private:
    void applyFile(const QStringList &lines);
    void save();
    std::unique_ptr<TestProgram> m_program;
};

void TestLanguage::init()
{
    // A new program for each test, so captions, choices and files changed by one do not reach the
    // next.
    m_program = std::make_unique<TestProgram>();
    m_program->start();
    Form2->show();
}

void TestLanguage::cleanup()
{
    // Ends the old program before init() makes the next, so that two never share the Form
    // pointers.
    m_program.reset();
}

void TestLanguage::applyFile(const QStringList &lines)
{
    Form3->Memo1.setText(lines.join('\n'));
    ApplyLanguage(FirstCaptionLine);
}

// The window is shown first because showing it works out languageCode, by which Save knows whether
// the language changed. A radio button checked before the call keeps its choice.
void TestLanguage::save()
{
    Form3->show();
    runGuarded([] { Form3->Button1Click(); });
}

// Each line names its own number, so a caption taken from the wrong line tells which one it got.
static QStringList distinctLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString("text of line %1").arg(i);
    return lines;
}

// What the user sees on a target: a title, a caption, a menu text, the stored
// hint or the message's first line.
static QString shownText(int window, const QString &control)
{
    // Window n is at index n - 1. The array is filled at each call, because a restarted program
    // has new windows.
    QWidget *forms[] = {Form1, Form2, Form3, Form4, Form5, Form6};
    QWidget *form = forms[window - 1];
    if (control.isEmpty())
        return form->windowTitle();
    // The search goes through all levels by object name, and it finds menus and actions as well,
    // since those are QObjects too.
    QObject *o = form->findChild<QObject *>(control);
    if (!o)
        return "<no such control>";
    // These two have no caption, so they are handled before the casts. The window number matters
    // for Edit1, because Form2 has a control of that name too.
    if (window == 4 && control == "Memo1")
        return Form4->messageLine(0);
    if (control == "Edit1" && window == 3)
        return Form3->Edit1Hint;
    if (auto *l = qobject_cast<QLabel *>(o))
        return l->text();
    // Check boxes and radio buttons are QAbstractButtons, so this one cast covers them along with
    // the push buttons.
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(o))
        return g->title();
    if (auto *m = qobject_cast<QMenu *>(o))
        return m->title();
    if (auto *a = qobject_cast<QAction *>(o))
        return a->text();
    return "<unknown kind>";
}

void TestLanguage::captionTable_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("control");
    const struct { int window; const char *control; } rows[] = {
        {2, ""}, {2, "Button1"}, {2, "Button2"}, {2, "Button3"}, {2, "Label1"}, {2, "Label2"}, {2, "Label3"},
        {1, ""}, {1, "Label1"}, {1, "Label2"}, {1, "Label6"}, {1, "Label7"}, {1, "Label8"},
        {4, ""}, {4, "Memo1"}, {5, ""}, {5, "Label1"}, {5, "Label2"}, {5, "Button1"}, {5, "Button2"},
        {3, ""}, {3, "GroupBox1"}, {3, "Button3"}, {3, "GroupBox2"}, {3, "Label3"}, {3, "Label4"},
        {3, "CheckBox1"}, {3, "CheckBox2"}, {3, "CheckBox3"}, {3, "RadioButton1"}, {3, "RadioButton2"},
        {3, "RadioButton3"}, {3, "GroupBox3"}, {3, "RadioButton4"}, {3, "RadioButton5"}, {3, "Button2"},
        {3, "Button1"}, {3, "RadioButton6"}, {3, "Button4"},
        {6, ""}, {6, "Label1"}, {6, "Arquivo1"}, {6, "Salvar1"}, {6, "Fechar1"},
        {3, "GroupBox4"}, {3, "Label6"}, {3, "Edit1"}, {3, "CheckBox4"},
        {2, "Label4"}, {2, "Label5"}, {1, "Ajuda1"}, {1, "SiteLumarek1"}, {1, "Docwiki1"},
    };
    // A row dropped or doubled by mistake would shift the expected lines, so the count is checked
    // before any row is made.
    QCOMPARE(int(std::size(rows)), 53);
    int line = 3;
    for (const auto &r : rows) {
        QTest::addRow("line %d %d %s", line, r.window, r.control) << line << r.window << QString(r.control);
        ++line;
    }
}

void TestLanguage::captionTable()
{
    QFETCH(int, line);
    QFETCH(int, window);
    QFETCH(QString, control);
    applyFile(distinctLines(56));
    QCOMPARE(shownText(window, control), QString("text of line %1").arg(line));
}

void TestLanguage::shortFileEmptiesTheRest()
{
    applyFile(distinctLines(20));
    QCOMPARE(Form2->windowTitle(), QString("text of line 3"));
    QCOMPARE(Form5->Label1->text(), QString("text of line 19"));
    QCOMPARE(Form5->Label2->text(), QString()); // line 20
    QCOMPARE(Form3->windowTitle(), QString());
    QCOMPARE(Form2->Label5->text(), QString()); // the sound name
    QCOMPARE(Form1->SiteLumarek1->text(), QString());
    QCOMPARE(Form1->Docwiki1->text(), QString());
    QCOMPARE(Form1->Docwiki1->shortcut(), QKeySequence("Ctrl+L")); // shortcuts stay
}

void TestLanguage::longFileChangesNothingMore()
{
    applyFile(distinctLines(56));
    QStringList before;
    for (QWidget *w : QApplication::topLevelWidgets())
        before << w->windowTitle();
    const QString menu = Form1->Docwiki1->text();
    applyFile(distinctLines(80));
    QStringList after;
    for (QWidget *w : QApplication::topLevelWidgets())
        after << w->windowTitle();
    QCOMPARE(after, before);
    QCOMPARE(Form1->Docwiki1->text(), menu);
}

void TestLanguage::languageCode_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<float>("code");
    // The code follows from the caption of Button2, compared letter by letter: two captions have
    // codes of their own and other texts give 4, even "about us" with a small a.
    QTest::newRow("Portuguese") << "Sobre nós" << 2.0f;
    QTest::newRow("English") << "About us" << 3.0f;
    QTest::newRow("other") << "Über uns" << 4.0f;
    QTest::newRow("case matters") << "about us" << 4.0f;
}

void TestLanguage::languageCode()
{
    QFETCH(QString, caption);
    QFETCH(float, code);
    // Still 0 here because the window has not been shown. The caption has to be set before show(),
    // which is when it is read.
    QCOMPARE(Form3->languageCode, 0.0f);
    Form3->Button2->setText(caption);
    Form3->show();
    QCOMPARE(Form3->languageCode, code);
}

void TestLanguage::switching()
{
    BoxWatcher watcher;
    // Unchanged choice: nothing is read (a missing file goes unnoticed).
    QFile::remove(m_program->workspace.path("idiomas/pt.idioma"));
    save();
    runQueued();
    QCOMPARE(watcher.seen.size(), 0);
    // QFile::copy() does not overwrite; it works here because the file was removed above.
    QFile::copy(QUARZEL_DATA "/idiomas/pt.idioma", m_program->workspace.path("idiomas/pt.idioma"));

    // English: the texts change, no notice.
    Form3->RadioButton5->setChecked(true);
    save();
    runQueued();
    QCOMPARE(watcher.seen.size(), 0);
    QCOMPARE(Form2->Button2->text(), QString("Start"));
    QCOMPARE(Form3->Button2->text(), QString("About us"));
    QVERIFY(Form3->isHidden());
    // With the file gone, a needless reading of it would bring up a box.
    QFile::remove(m_program->workspace.path("idiomas/en.idioma"));
    save(); // shown again: code 3, so nothing is opened
    runQueued();
    QCOMPARE(watcher.seen.size(), 0);
    QCOMPARE(Form3->languageCode, 3.0f);

    // Back to Portuguese: the notice comes once, after the texts changed.
    QString startCaptionAtNotice;
    watcher.onBox = [&](QMessageBox *) {
        startCaptionAtNotice = Form2->Button2->text();
        return true;
    };
    Form3->RadioButton4->setChecked(true);
    save();
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).text, QString("Para completar a atualização de idioma, por favor, "
                                              "reinicie o programa para prevenir erros de tradução!"));
    QCOMPARE(watcher.seen.at(0).icon, QMessageBox::NoIcon);
    QCOMPARE(startCaptionAtNotice, QString("Iniciar"));
    QVERIFY(Form3->isHidden());

    // The edited language: no notice either.
    Form3->RadioButton6->setChecked(true);
    save();
    runQueued();
    // `seen` was not cleared, so 1 is still the notice from the change to Portuguese.
    QCOMPARE(watcher.seen.size(), 1);
    // Expected straight after Save, without showing the window again: show() found the Portuguese
    // caption, so Save itself must have brought the code up to date.
    QCOMPARE(Form3->languageCode, 4.0f);
    QCOMPARE(Form3->windowTitle(), QString("Quarzel - Settings"));
}

void TestLanguage::startupLanguage_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("startCaption");
    QTest::newRow("Portuguese") << "1" << "Iniciar";
    QTest::newRow("English") << "2" << "Start";
    QTest::newRow("edited") << "3" << "Begin";
}

void TestLanguage::startupLanguage()
{
    QFETCH(QString, word);
    QFETCH(QString, startCaption);
    BoxWatcher watcher;
    // init() has already started the program, and the files must be in place before a start-up
    // that reads them.
    m_program->stop();
    QStringList edited = distinctLines(56);
    edited[5] = "Begin";
    m_program->workspace.write("idiomas/edit.idioma", edited.join("\r\n").toUtf8());
    QFile::remove(m_program->workspace.path("idiomas/pt.idioma")); // never needed at start-up
    m_program->workspace.write("config/interface.conf", ("0\n1\n2\n3\n4\ntrue\ntrue\ntrue\n1\n" + word + "\n").toUtf8());
    m_program->start(TestProgram::Load::Run);
    QTRY_VERIFY(!Settings->Timer3->isActive());
    QCOMPARE(Form2->Button2->text(), startCaption);
    QCOMPARE(watcher.seen.size(), 0);
    QCOMPARE(Form3->languageCode, 0.0f); // the start-up step leaves the code alone
}

void TestLanguage::languageChangeKeepsChosenSound()
{
    // A path typed here counts as a chosen sound. Save has to carry it to Form2's Label5, although
    // the language file has a text for that label too.
    Form3->Edit1->setText("/music/wake.mp3");
    Form3->RadioButton5->setChecked(true);
    save();
    QCOMPARE(Form2->Label5->text(), QString("/music/wake.mp3"));
    // The label beside it did change, which shows that the new language was applied and the path
    // was spared.
    QCOMPARE(Form2->Label4->text(), QString("Sound:"));

    // With no custom sound the default word follows the language.
    m_program->stop();
    // Started again to be rid of the path typed above.
    m_program->start();
    Form3->RadioButton5->setChecked(true);
    save();
    QCOMPARE(Form2->Label5->text(), QString("Default"));
    QStringList edited = distinctLines(56);
    edited[52] = "Sonido";
    m_program->workspace.write("idiomas/edit.idioma", edited.join("\n").toUtf8());
    Form3->RadioButton6->setChecked(true);
    save();
    QCOMPARE(Form2->Label5->text(), QString("Sonido"));
    // Made just now because the change to Portuguese is the one that brings a notice; the two
    // before it bring none.
    BoxWatcher watcher;
    Form3->RadioButton4->setChecked(true);
    save(); // the word the last language put there is no chosen sound
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(Form2->Label5->text(), QString("Padrão"));
}

void TestLanguage::languageChangeKeepsTypedMessage()
{
    applyFile(QStringList(distinctLines(17)) << "Type your message here - Optional");
    QCOMPARE(Form4->messageLine(0), QString("Type your message here - Optional"));
    applyFile(QStringList(distinctLines(17)) << "Escriba aquí");
    QCOMPARE(Form4->messageLine(0), QString("Escriba aquí")); // replaced the English prompt
    applyFile(QStringList(distinctLines(17)) << "Digite sua mensagem aqui! - Opcional");
    QCOMPARE(Form4->messageLine(0), QString("Digite sua mensagem aqui! - Opcional")); // the one applied last

    // The first line is no prompt now, so the whole text counts as the user's and has to stay, the
    // second line included.
    Form4->Memo1->setPlainText("Take the cake out\nsecond line");
    applyFile(QStringList(distinctLines(17)) << "Type your message here - Optional");
    QCOMPARE(Form4->Memo1->toPlainText(), QString("Take the cake out\nsecond line"));

    // The prompt applied last was the English one, yet the Portuguese one is still known as a
    // prompt. Just that first line is exchanged; what the user wrote below it stays.
    Form4->Memo1->setPlainText("Digite sua mensagem aqui! - Opcional\nkept below");
    applyFile(QStringList(distinctLines(17)) << "Type your message here - Optional");
    QCOMPARE(Form4->Memo1->toPlainText(), QString("Type your message here - Optional\nkept below"));

    // An emptied box holds nothing of the user's, so it takes the new prompt.
    Form4->Memo1->clear();
    applyFile(QStringList(distinctLines(17)) << "Prompt");
    QCOMPARE(Form4->Memo1->toPlainText(), QString("Prompt"));
}

void TestLanguage::editorRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("utf8 mark") << QByteArray("\xEF\xBB\xBFol\xC3\xA1\r\nsecond\r\n") << "olá";
    // Built from hex because the bytes include zeros, at which a plain string literal would end.
    QTest::newRow("utf16 le") << QByteArray::fromHex("FFFE41000D000A004200") << "A";
    // QTextDocument::toPlainText() turns a no-break space into an ordinary one, so a Save built on
    // it alone would fail this row.
    QTest::newRow("no mark, no final break") << QByteArray("plain\r\n\xC2\xA0nbsp") << "plain";
}

void TestLanguage::editorRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, firstLine);
    m_program->workspace.write("idiomas/edit.idioma", bytes);
    Form3->Button4Click();
    QVERIFY(Form6->isVisible());
    QCOMPARE(Form6->Memo1->toPlainText().section('\n', 0, 0), firstLine);
    Form6->Salvar1->trigger();
    // Nothing was edited, so Save has to give back the same bytes: the mark or its absence, the
    // coding, the line ends and the missing last break.
    QCOMPARE(m_program->workspace.read("idiomas/edit.idioma"), bytes);
    QVERIFY(Form6->isVisible()); // saving changes nothing on screen
}

void TestLanguage::editorShiftEnterIsALineBreak()
{
    m_program->workspace.write("idiomas/edit.idioma", "");
    Form3->Button4Click();
    QTest::keyClicks(Form6->Memo1, "a");
    QTest::keyClick(Form6->Memo1, Qt::Key_Return);
    QTest::keyClicks(Form6->Memo1, "b");
    // In Qt's text widgets Shift+Enter puts a line separator character inside the paragraph, where
    // Enter starts a new paragraph. The file must hold the same \r\n for both.
    QTest::keyClick(Form6->Memo1, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(Form6->Memo1, "y");
    QTest::keyClick(Form6->Memo1, Qt::Key_Return);
    QTest::keyClicks(Form6->Memo1, "z");
    Form6->Salvar1->trigger();
    // Four lines on screen, four lines in the file.
    QCOMPARE(m_program->workspace.read("idiomas/edit.idioma"), QByteArray("a\r\nb\r\ny\r\nz"));
}

void TestLanguage::editorDiscardsOnReopen()
{
    m_program->workspace.write("idiomas/edit.idioma", "one\r\ntwo");
    Form3->Button4Click();
    Form6->Memo1->setPlainText("changed");
    // Closing hides the window and asks nothing; the unsaved text is still in it, as the next
    // lines show.
    Form6->Fechar1->trigger();
    QVERIFY(Form6->isHidden());
    Form6->show();
    QCOMPARE(Form6->Memo1->toPlainText(), QString("changed")); // hiding keeps it
    Form3->Button4Click(); // reading again replaces it, without a question
    QCOMPARE(Form6->Memo1->toPlainText(), QString("one\ntwo"));
    Form6->Memo1->setPlainText("");
    Form6->Salvar1->trigger();
    QCOMPARE(m_program->workspace.read("idiomas/edit.idioma"), QByteArray());
}

void TestLanguage::editorFailures()
{
    BoxWatcher watcher;
    // Put there before the failing open, to show that the text is not cleared when the file cannot
    // be read.
    Form6->Memo1->setPlainText("my work");
    QFile::remove(m_program->workspace.path("idiomas/edit.idioma"));
    const QString edited = m_program->workspace.path("idiomas/edit.idioma");
    // The system's words, ending with one full stop, as the box shows them.
    const auto said = [](QString words) { return words.endsWith(u'.') ? words : words + u'.'; };
    // Asked while the file is missing, so the system's words are those for the very failure the
    // click will meet, whatever they are on this machine.
    const QString missingFile = said(systemSays(edited, QIODevice::ReadOnly));
    // A click instead of a direct call, so the button's connection is tested as well.
    QTest::mouseClick(Form3->Button4, Qt::LeftButton);
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).text, "Cannot open file \"" + QDir::toNativeSeparators(edited) + "\". " + missingFile);
    QVERIFY(Form6->isHidden());
    QCOMPARE(Form6->Memo1->toPlainText(), QString("my work"));

    Form6->show();
    // Removing the file alone would not stop a save, which could create it anew. Without the
    // folder there is no place for it.
    QDir(m_program->workspace.path("idiomas")).removeRecursively();
    const QString missingFolder = said(systemSays(edited, QIODevice::WriteOnly));
    Form6->Salvar1->trigger();
    QTRY_COMPARE(watcher.seen.size(), 2);
    QCOMPARE(watcher.seen.at(1).text, "Cannot create file \"" + QDir::toNativeSeparators(edited) + "\". " + missingFolder);
    QVERIFY(Form6->isVisible());
    // The text must outlast the failed save, since no copy of it is on the disk.
    QCOMPARE(Form6->Memo1->toPlainText(), QString("my work"));
}

void TestLanguage::aboutLinks()
{
    UrlCatcher catcher;
    // From here on https links go to the catcher instead of a browser.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    Form3->show();
    QTest::mouseClick(Form3->Button2, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // The second click has to bring the same About window forward, not make another; the TForm1
    // windows are counted for that.
    QTest::mouseClick(Form3->Button2, Qt::LeftButton);
    int abouts = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        abouts += qobject_cast<TForm1 *>(w) ? 1 : 0;
    QCOMPARE(abouts, 1);
    // The key press below works as a shortcut, and window shortcuts need the active window, so the
    // test waits for it here.
    QTRY_COMPARE(QApplication::activeWindow(), Form1);

    Form1->SiteLumarek1->trigger();
    Form1->Docwiki1->trigger();
    // Ctrl+L is the shortcut of Docwiki1, so that address appears twice in the expected list.
    QTest::keyClick(Form1, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(catcher.opened, (QList<QUrl>{QUrl(SiteAddress), QUrl(DocwikiAddress), QUrl(DocwikiAddress)}));
    QVERIFY(Form1->isVisible());
    // The catcher is local to this test, so the handler is taken away before it goes.
    QDesktopServices::unsetUrlHandler("https");
}

static QString accessibleName(QWidget *w)
{
    // Qt keeps the interface in its own cache, so it is not deleted here.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString("<none>");
}

void TestLanguage::accessibleNamesFollowTheLanguage()
{
    // Every control a user can reach has a name a screen reader can say.
    for (QWidget *form : {static_cast<QWidget *>(Form1), static_cast<QWidget *>(Form2), static_cast<QWidget *>(Form3),
                          static_cast<QWidget *>(Form4), static_cast<QWidget *>(Form5), static_cast<QWidget *>(Form6)}) {
        for (QWidget *w : form->findChildren<QWidget *>()) {
            // Progress bars are added because they tell the user something without taking the
            // focus, and buttons because they can be clicked even where Tab passes them by.
            const bool reachable = (w->focusPolicy() & Qt::TabFocus) || qobject_cast<QProgressBar *>(w)
                                   || qobject_cast<QAbstractButton *>(w);
            // isHidden() leaves out controls that are hidden themselves but keeps those in windows
            // not yet shown, which isVisible() would drop. Names with qt_ in front are used by Qt
            // for the inner parts of its widgets.
            if (reachable && !w->isHidden() && !w->objectName().startsWith("qt_"))
                QVERIFY2(!accessibleName(w).isEmpty(), qPrintable(form->objectName() + "::" + w->objectName()));
        }
    }
    QCOMPARE(accessibleName(Form2->Edit1), QString("Tempo para o aviso:"));
    QCOMPARE(accessibleName(Form2->Edit2), QString("Tempo (em segundos) selecionado:"));
    QCOMPARE(accessibleName(Form2->ProgressBar1), QString("Progresso da contagem:"));
    QCOMPARE(accessibleName(Form3->Edit1), QString("Som personalizado:"));
    QCOMPARE(accessibleName(Form3->MaskEdit1), QString("HH"));
    QCOMPARE(accessibleName(Form4->Memo1), QString("Quarzel - Mensagem"));
    // Takes the real English file instead of made-up lines, so the names are checked against the
    // words users get.
    Form3->Memo1.loadFromFile(EnglishFile);
    ApplyLanguage(FirstCaptionLine);
    QCOMPARE(accessibleName(Form2->Edit1), QString("Time until the alarm:"));
    QCOMPARE(accessibleName(Form3->Edit1), QString("Custom sound:"));
    QCOMPARE(accessibleName(Form4->Memo1), QString("Quarzel - Message"));
    // Compared with the label itself, so the check is that the two agree, whatever the file says.
    QCOMPARE(accessibleName(Form6->Memo1), Form6->Label1->text());
    QCOMPARE(accessibleName(Form2->Button2), QString("Start"));
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
