// The programs in German: both started as the programs start, under LANGUAGE=de and
// LANG=de_DE.UTF-8, show their menus, popups, boxes, help and support windows, installed-cards
// window and calibration panel in German, and the German translation files are complete and
// keep what the code relies on (placeholders, one accelerator per menu caption, one caption for
// a menu the kit finds by its caption). The language is the first of the user's that the
// programs speak, English included.

#include "programs/settings/settingsprogram.h"
#include "programs/settings/template.h"
#include "programs/analogsettings/analogform.h"
#include "setupctrls/aboutbox.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/helpform.h"
#include "setupctrls/pciform.h"
#include "setupctrls/popupform.h"
#include "setupctrls/programcommandline.h"
#include "setupctrls/programtranslations.h"
#include "setupctrls/setupsheet.h"
#include "setupctrls/setupsheetwriter.h"
#include "setupctrls/setupsupporter.h"
#include "setupctrls/techform.h"
#include "tests/testsupport/boardform.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/componentnames.h"
#include "toolkit/componentstate.h"
#include "toolkit/layout/layoutreader.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QXmlStreamReader>

#include <cstdio>
#include <memory>

namespace {

struct Message
{
    QString file;
    QString context;
    QString source;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete" or empty
};

QList<Message> readTs(const QString &path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            message = Message{QFileInfo(path).fileName(), context, {}, {}, {}};
        else if (xml.name() == QLatin1String("source"))
            message.source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            messages << message;
        }
    }
    return messages;
}

QStringList germanTsFiles()
{
    const QDir folder(QStringLiteral(SETTINGS_SOURCE_DIR "/data/translations"));
    QStringList files;
    for (const QString &name : folder.entryList({QStringLiteral("*_de.ts")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    return files;
}

QStringList placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%(\\d+)"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    found.sort();
    return found;
}

// The letter an '&' marks, lower case; none when there is no mark ("&&" is a plain '&').
QChar accelerator(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toLower();
        ++i;
    }
    return QChar();
}

QStringList captions(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions) {
        if (!action->isSeparator())
            result << action->text();
    }
    return result;
}

// No two captions of the menu bar, or of one of its menus, share an accelerator.
QString acceleratorClash(const QMenuBar *bar)
{
    QList<QList<QAction *>> menus{bar->actions()};
    for (QAction *action : bar->actions()) {
        if (action->menu())
            menus << action->menu()->actions();
    }
    for (const QList<QAction *> &menu : std::as_const(menus)) {
        QHash<QChar, QString> taken;
        for (const QString &caption : captions(menu)) {
            const QChar letter = accelerator(caption);
            if (letter.isNull())
                continue;
            if (taken.contains(letter))
                return caption + QStringLiteral(" and ") + taken.value(letter) + QStringLiteral(" share ") + letter;
            taken.insert(letter, caption);
        }
    }
    return QString();
}

template<class T>
T *component(const QObject *form, const char *name)
{
    return qobject_cast<T *>(tk::findComponent(form, QString::fromLatin1(name)));
}

TMenuItem *topLevelItem(const TMainMenu *menu, const QString &caption)
{
    for (int i = 0; i < menu->count(); ++i) {
        if (menu->item(i)->caption() == caption)
            return menu->item(i);
    }
    return nullptr;
}

template<class Form>
std::unique_ptr<Form> shownForm(const SetupProgram &program)
{
    std::unique_ptr<tk::LayoutMainWindow> created = program.createMainForm();
    std::unique_ptr<Form> form(qobject_cast<Form *>(created.release()));
    if (form) {
        form->showAsDesigned();
        renderOnce(*form);
    }
    return form;
}

// The popup that the menu item opens, as a user opens it; the only one shown.
TPopupForm *openPopup(const QObject *form, const char *menuItem)
{
    auto *item = component<TMenuItem>(form, menuItem);
    if (!item)
        return nullptr;
    item->click();
    QList<TPopupForm *> shown;
    for (TPopupForm *popup : popupWindows()) {
        if (popup->isVisible())
            shown << popup;
    }
    return shown.size() == 1 ? shown.constFirst() : nullptr;
}

QStringList buttonTexts(const QWidget *window)
{
    QStringList texts;
    for (const QPushButton *button : window->findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void germanFilesAreComplete();
    void germanKeepsWhatTheCodeReliesOn();
    void settingsSpeaksGerman();
    void analogSettingsSpeaksGerman();
    void aboutBoxSpeaksGerman();
    void designedLayoutKeepsItsTexts();
    void firstLanguageSpokenWins_data();
    void firstLanguageSpokenWins();

private:
    QStringList m_installed;
};

void TestTranslations::initTestCase()
{
    settingsProgram().registerClasses();
    analogSettingsProgram().registerClasses();
    m_installed = installProgramTranslations();
}

void TestTranslations::germanFilesAreComplete()
{
    const QStringList files = germanTsFiles();
    QCOMPARE(files.size(), 4);
    for (const QString &file : files) {
        const QList<Message> messages = readTs(file);
        QVERIFY2(!messages.isEmpty(), qPrintable(file));
        for (const Message &m : messages) {
            const QString where = m.file + QLatin1Char(' ') + m.context + QStringLiteral(": ") + m.source;
            QVERIFY2(m.type.isEmpty(), qPrintable(m.type + QStringLiteral(" in ") + where));
            QVERIFY2(!m.translation.trimmed().isEmpty(), qPrintable(QStringLiteral("no translation in ") + where));
        }
    }
}

void TestTranslations::germanKeepsWhatTheCodeReliesOn()
{
    QHash<QString, QString> firstTranslation;  // source text -> its German
    for (const QString &file : germanTsFiles()) {
        for (const Message &m : readTs(file)) {
            const QString where = m.file + QLatin1Char(' ') + m.context + QStringLiteral(": ") + m.source;
            // Each %n of the source stands in the translation as often, or arg() fills the wrong place.
            QVERIFY2(placeholders(m.source) == placeholders(m.translation), qPrintable(where));
            // A caption with a keyboard letter keeps one.
            QVERIFY2(accelerator(m.source).isNull() == accelerator(m.translation).isNull(), qPrintable(where));
            // The kit finds the layout's File and Help menus by their captions, so a text has one
            // translation wherever it stands.
            const auto known = firstTranslation.constFind(m.source);
            if (known != firstTranslation.constEnd())
                QVERIFY2(*known == m.translation, qPrintable(where + QStringLiteral(" is also ") + *known));
            firstTranslation.insert(m.source, m.translation);
        }
    }
}

void TestTranslations::settingsSpeaksGerman()
{
    QVERIFY2(m_installed.contains(QStringLiteral(":/translations/settings_de.qm")), qPrintable(m_installed.join(' ')));
    QVERIFY(m_installed.contains(QStringLiteral(":/translations/setupctrls_de.qm")));
    std::unique_ptr<TMainForm> form = shownForm<TMainForm>(settingsProgram());
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Einrichtung"));
    QCOMPARE(captions(form->MainMenu1->actions()),
             (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Ansicht"), QStringLiteral("&Optionen"), QStringLiteral("&Hilfe")}));
    QCOMPARE(captions(form->Help1->menu()->actions()),
             (QStringList{QStringLiteral("&Anleitung zu diesem Programm"), QStringLiteral("&Technischer Support"),
                          QStringLiteral("Ü&ber Settings")}));
    QCOMPARE(form->Exit2->caption(), QStringLiteral("&Beenden"));
    QCOMPARE(captions(form->File1->menu()->actions()),
             (QStringList{QStringLiteral("&Drucken..."), QStringLiteral("Druck&vorschau..."),
                          QStringLiteral("Einrichtungsblatt expor&tieren..."), QStringLiteral("&Beenden")}));
    QCOMPARE(acceleratorClash(form->MainMenu1), QString());

    // The header group's popup: its title, the info panel's text and the buttons.
    TPopupForm *popup = openPopup(form.get(), "DIOStiftleisten1");
    QVERIFY(popup);
    QCOMPARE(popup->windowTitle(), QStringLiteral("DIO-Stiftleisten"));
    QVERIFY(popup->findChild<QPlainTextEdit *>()->toPlainText().startsWith(
        QStringLiteral("An diese drei 50-poligen Stiftleisten")));
    QCOMPARE(buttonTexts(popup), (QStringList{QStringLiteral("Zurück"), QStringLiteral("Weiter"), QStringLiteral("Fertig")}));

    // The start-up's title line, help window (its document too) and support window.
    form->SetSup->StartUp();
    QCOMPARE(form->SetSup->headerLabel()->text(), QStringLiteral("Einstellungsprogramm für die Serie NVD-3072"));
    THelpForm *help = form->SetSup->helpForm();
    QCOMPARE(help->windowTitle(), QStringLiteral("Anleitung zum Programm Settings"));
    QCOMPARE(help->HelpLabel->text(), QStringLiteral("So benutzen Sie dieses Programm"));
    QCOMPARE(help->StartButton->text(), QStringLiteral("Start"));
    const QString document = help->HelpRich->toPlainText();
    for (const QString &words : {QStringLiteral("Einstellungsprogramm für die Serie Varnel NVD-3072"),
                                 QStringLiteral("Gelbe Kreise geben Auskunft über das Setzen von Jumpern und Schaltern."),
                                 QStringLiteral("Fahren Sie mit der Maus über die Kreise"),
                                 QStringLiteral("Hinweis: Setzen Sie die Jumper für jede Optionsgruppe \u2014 die")})
        QVERIFY2(document.contains(words), qPrintable(document));
    TTechForm *tech = form->SetSup->techForm();
    QCOMPARE(tech->windowTitle(), QStringLiteral("Technischer Support"));
    QCOMPARE(tech->CloseButton->text(), QStringLiteral("Schließen"));
    QVERIFY(tech->TechMemo->toPlainText().contains(
        QStringLiteral("und Varnel steht bereit, diese Hilfe zu leisten. Sie erreichen uns montags bis freitags")));

    // The setup sheet's PDF: its texts, real text, in German.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("blatt.pdf"));
    QVERIFY(SetupSheetWriter::write(SetupSheet::ofWindow(form.get()), pdf, SetupSheetWriter::Pdf, nullptr));
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY2(reader.waitForFinished(120000) && reader.exitCode() == 0, "pdftotext (poppler-utils) did not read the sheet");
    const QString sheet = QString::fromUtf8(reader.readAllStandardOutput()).simplified();
    for (const QString &words : {QStringLiteral("Einstellungsprogramm für die Serie NVD-3072"), QStringLiteral("Optionen"),
                                 QStringLiteral("1 DIO-Stiftleisten Optionen (Blaue Kreise)"),
                                 QStringLiteral("An diese drei 50-poligen Stiftleisten"), QStringLiteral("Seite 1 von 1")})
        QVERIFY2(sheet.contains(words), qPrintable(words + QStringLiteral(" not in: ") + sheet));
}

void TestTranslations::analogSettingsSpeaksGerman()
{
    QVERIFY(m_installed.contains(QStringLiteral(":/translations/analogsettings_de.qm")));
    std::unique_ptr<TAnalogForm> form = shownForm<TAnalogForm>(analogSettingsProgram());
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Einrichtung der NVA-1616"));
    TMainMenu *menu = form->mainMenu();
    QCOMPARE(captions(menu->actions()),
             (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Ansicht"), QStringLiteral("&Einstellungen"), QStringLiteral("&Kalibrierung"),
                          QStringLiteral("&Optionen"), QStringLiteral("&Hilfe")}));
    QCOMPARE(captions(topLevelItem(menu, QStringLiteral("&Einstellungen"))->menu()->actions()),
             (QStringList{QStringLiteral("&Jumper für den Eingangsbereich"), QStringLiteral("&Basisadressschalter")}));

    // The start-up puts the installed-cards command in the File menu and lists the simulated
    // cards: the words are German, the card's name as the driver gives it, and every line fits
    // one line of the list.
    // Sixteen cards: the longest lines, two-digit numbers, have to fit too.
    qputenv("KVXWDM_SIM_CARDS", "16");
    form->supporter()->StartUp();
    qunsetenv("KVXWDM_SIM_CARDS");
    QCOMPARE(captions(topLevelItem(menu, QStringLiteral("&Datei"))->menu()->actions()),
             (QStringList{QStringLiteral("Eingebaute NVA-1616-Karten anzeigen"), QStringLiteral("&Kalibrierprotokoll speichern..."),
                          QStringLiteral("&Drucken..."), QStringLiteral("Druck&vorschau..."),
                          QStringLiteral("Einrichtungsblatt expor&tieren..."),
                          QStringLiteral("&Beenden")}));
    QCOMPARE(acceleratorClash(menu), QString());
    TPCIForm *cards = form->supporter()->pciForm();
    QCOMPARE(cards->windowTitle(), QStringLiteral("Eingebaute NVA-1616-Karten"));
    QCOMPARE(cards->CloseButton->text(), QStringLiteral("Schließen"));
    QVERIFY2(cards->PCIMemo->toPlainText().startsWith(QStringLiteral("#1 bei D000h, Bus ")), qPrintable(cards->PCIMemo->toPlainText()));
    QVERIFY(cards->PCIMemo->toPlainText().section(QLatin1Char('\n'), 0, 0).endsWith(QStringLiteral(" (simuliert)")));
    // The longer German words still leave each card one line of the list.
    const int lineRoom = cards->PCIMemo->viewport()->width() - 2 * int(cards->PCIMemo->document()->documentMargin());
    QVERIFY(lineRoom > 0);
    for (const QString &line : cards->PCIMemo->toPlainText().split(QLatin1Char('\n')))
        QVERIFY2(cards->PCIMemo->fontMetrics().horizontalAdvance(line) <= lineRoom, qPrintable(line + QStringLiteral(" takes more than one line")));
    QCOMPARE(form->supporter()->headerLabel()->text(), QStringLiteral("Einstellungsprogramm für die Serie NVA-1616"));

    // The calibration panel in its popup, and the box of a calibration that reads nothing.
    TPopupForm *popup = openPopup(form.get(), "ADKalibrierung1");
    QVERIFY(popup);
    QCOMPARE(popup->windowTitle(), QStringLiteral("A/D-Kalibrierung"));
    QCOMPARE(component<QLabel>(form.get(), "CardLabel")->text(), QStringLiteral("&Karte:"));
    QCOMPARE(component<QLabel>(form.get(), "RangeLabel")->text(), QStringLiteral("&Bereich:"));
    QCOMPARE(form->rangeChoice()->itemText(0), QStringLiteral("-10 V bis +10 V"));
    QCOMPARE(form->channelList()->item(3)->text(), QStringLiteral("Kanal 3\t\u2014"));
    QCOMPARE(form->channelList()->accessibleName(), QStringLiteral("Messwerte der Kanäle"));
    QCOMPARE(form->startButton()->text(), QStringLiteral("Start"));
    QCOMPARE(buttonTexts(popup).mid(1), (QStringList{QStringLiteral("Zurück"), QStringLiteral("Weiter"), QStringLiteral("Fertig")}));

    form->reader().setTotalFailure(true);
    ScriptedMessageBoxes boxes({tk::IDCANCEL});
    form->startButton()->click();
    QCOMPARE(form->startButton()->text(), QStringLiteral("Stopp"));
    QTRY_COMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].caption, QStringLiteral("Totalausfall des A/D-Wandlers"));
    QVERIFY(boxes.shown()[0].text.startsWith(QStringLiteral("Totalausfall des A/D-Wandlers. Die Karte ist")));
    QCOMPARE(form->channelList()->item(0)->text(), QStringLiteral("Kanal 0\tkein Messwert"));
    QCOMPARE(form->startButton()->text(), QStringLiteral("Start"));
}

// The About box, with Qt's own German for its standard button when the system has it.
void TestTranslations::aboutBoxSpeaksGerman()
{
    std::unique_ptr<TMainForm> form = shownForm<TMainForm>(settingsProgram());
    form->aboutAction()->trigger();
    TAboutBox *box = form->aboutBox();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("Über Settings"));
    QCOMPARE(box->lines().mid(1, 2),
             (QStringList{QStringLiteral("Version ") + ProgramCommandLine::projectVersion(), settingsDescription()}));
    QVERIFY(box->lines().contains(QStringLiteral("Veröffentlicht unter der MIT-Lizenz.")));
    QVERIFY(settingsDescription().startsWith(QStringLiteral("Zeigt, wie eine Digital-Eingangskarte NVD-3072")));
    const QString qtGerman = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    if (!QFile::exists(qtGerman))
        QSKIP("Qt's own German translation is not installed (Debian: qt6-translations-l10n)");
    QVERIFY(m_installed.contains(qtGerman));
    QCOMPARE(buttonTexts(box), QStringList{QStringLiteral("Schließen")});
}

// A layout read for a designer keeps its texts as written, so that saving it writes no German.
void TestTranslations::designedLayoutKeepsItsTexts()
{
    std::unique_ptr<tk::LayoutMainWindow> created = settingsProgram().createMainForm();
    auto *running = qobject_cast<TMainForm *>(created.get());
    QVERIFY(running);
    QCOMPARE(running->HeaderHighlight1->title(), QStringLiteral("&DIO-Stiftleisten"));
    TMainForm designed;
    tk::setDesigning(&designed, true);
    tk::LayoutReader::readFile(&designed, QStringLiteral(":/mainform.json"));
    // A designed form's own code does not run, so its fields are found here.
    designed.loaded();
    QCOMPARE(designed.windowTitle(), QStringLiteral("Setup"));
    QCOMPARE(designed.HeaderHighlight1->title(), QStringLiteral("&DIO Headers"));
    QCOMPARE(designed.File1->caption(), QStringLiteral("&File"));
    QVERIFY(designed.infoPanel->lines().constFirst().startsWith(QStringLiteral("These three 50 pin headers")));
    QVERIFY(designed.SetSup->property("CallHow").toString().startsWith(QStringLiteral("Monday through Friday")));
}

// English is the programs' own language: the first of the user's languages that they speak,
// English included, wins. Each case is a program started afresh under the user's environment.
void TestTranslations::firstLanguageSpokenWins_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<bool>("german");
    QTest::newRow("en:de") << QByteArray("en:de") << QByteArray("de_DE.UTF-8") << false;
    QTest::newRow("de:en") << QByteArray("de:en") << QByteArray("en_US.UTF-8") << true;
    QTest::newRow("fr:de") << QByteArray("fr:de") << QByteArray("fr_FR.UTF-8") << true;
    QTest::newRow("C") << QByteArray() << QByteArray("C") << false;
}

void TestTranslations::firstLanguageSpokenWins()
{
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, lang);
    QFETCH(bool, german);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    if (!language.isEmpty())
        environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(language));
    environment.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--installed-translations")});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    const QStringList installed = QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (german) {
        QVERIFY2(installed.contains(QStringLiteral(":/translations/settings_de.qm")), qPrintable(installed.join(' ')));
        QVERIFY(installed.contains(QStringLiteral(":/translations/setupctrls_de.qm")));
    } else {
        // English needs no translation, Qt's own included.
        QVERIFY2(installed.isEmpty(), qPrintable(installed.join(' ')));
    }
}

int main(int argc, char **argv)
{
    // A program's start as the environment asks for it: which translations it installs.
    if (argc == 2 && qstrcmp(argv[1], "--installed-translations") == 0) {
        QApplication app(argc, argv);
        for (const QString &file : installProgramTranslations())
            std::printf("%s\n", qPrintable(file));
        return 0;
    }
    // The user's language as the desktop gives it, before anything asks for the locale.
    qputenv("LANGUAGE", "de");
    qputenv("LANG", "de_DE.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    QApplication app(argc, argv);
    TestTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
