// AnalogSettings: its form read from its layout, the groups of highlights with their own info
// panels, the category menus they make, the supporter, and the program runner around it.

#include "programs/analogsettings/analogform.h"
#include "setupctrls/aboutbox.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/helpform.h"
#include "setupctrls/pciform.h"
#include "setupctrls/programcommandline.h"
#include "setupctrls/radiopanel.h"
#include "setupctrls/setupsupporter.h"
#include "setupctrls/techform.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/componentnames.h"
#include "toolkit/layout/layoutreader.h"
#include "toolkit/layout/layoutwriter.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Collects the captions of the given items in list order, so the helpers below compare whole menus
// as one ordered list.
QStringList captions(const QList<TMenuItem *> &items)
{
    QStringList result;
    for (const TMenuItem *item : items)
        result << item->caption();
    return result;
}

// Walks the menu bar by index from 0 to count() - 1, so the result keeps the order the bar shows,
// which the QCOMPAREs below depend on.
QStringList topLevelCaptions(const TMainMenu *menu)
{
    QList<TMenuItem *> items;
    for (int i = 0; i < menu->count(); ++i)
        items << menu->item(i);
    return captions(items);
}

// The same walk over one item's children; separator items come back with the caption "-".
QStringList subCaptions(const TMenuItem *item)
{
    QList<TMenuItem *> items;
    for (int i = 0; i < item->count(); ++i)
        items << item->item(i);
    return captions(items);
}

// Matches the caption exactly, including the & accelerator marker, and returns the first match, or
// nullptr when no top-level item has that caption.
TMenuItem *topLevelItem(const TMainMenu *menu, const QString &caption)
{
    for (int i = 0; i < menu->count(); ++i) {
        if (menu->item(i)->caption() == caption)
            return menu->item(i);
    }
    return nullptr;
}

} // namespace

class TestAnalogSettings : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so every test below can build the form from the program's
    // layout with its classes already registered.
    void initTestCase() { analogSettingsProgram().registerClasses(); }
    void formHasItsCaptionPhotographMenuAndSupporter();
    void highlightsFormGroupsWithTheirOwnPanels_data();
    void highlightsFormGroupsWithTheirOwnPanels();
    void everyGroupHasAPanelOfItsOwnWithText();
    void shownFormListsEveryGroupInItsCategoryMenu();
    void menuHandlersStartUpOnceAndClose();
    void layoutSurvivesARoundTrip();
    void badLayoutEndsWithStatusOne();
    void withoutADisplayItSaysSoUnderItsOwnName();
};

void TestAnalogSettings::formHasItsCaptionPhotographMenuAndSupporter()
{
    // Each test builds its own form from the program's layout, and the unique_ptr deletes it at
    // the end of the test, so no state carries over between tests.
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("NVA-1616 Setup"));
    QCOMPARE(form->windowStateSetting(), tk::wsMaximized);
    // Only checks that an activation handler is bound; what it does on activation is checked in
    // menuHandlersStartUpOnceAndClose.
    QVERIFY(form->onActivate());

    auto *board = tk::findComponent<TBoardImage>(form.get(), "BoardImage1");
    QVERIFY(board);
    // The photograph keeps its designed size of 600 by 407 pixels after loading.
    QCOMPARE(board->picture()->width(), 600);
    QCOMPARE(board->picture()->height(), 407);
    // The board's first highlight is RangeHighlight1, the first of the range group in the data
    // rows below.
    QVERIFY(board->first() == tk::findComponent<TBoardHighlight>(form.get(), "RangeHighlight1"));
    // The board shares the form's main menu, which is where the category menus appear once the
    // form is shown.
    QVERIFY(board->menu() == form->mainMenu());

    TMainMenu *menu = form->mainMenu();
    QVERIFY(menu && form->menuBar() == menu);
    // Before the form is shown only File and Help exist; the category menus come later (see
    // shownFormListsEveryGroupInItsCategoryMenu).
    QCOMPARE(topLevelCaptions(menu), (QStringList{QStringLiteral("&File"), QStringLiteral("&Help")}));
    // The record's command above Exit, on a line of its own below what the start-up puts first.
    QCOMPARE(subCaptions(menu->item(0)),
             (QStringList{QStringLiteral("-"), QStringLiteral("Save Calibration &Record..."), QStringLiteral("E&xit")}));
    // The "-" caption must be a real separator item, not just an item with that text.
    QVERIFY(menu->item(0)->item(0)->isSeparator());
    QCOMPARE(subCaptions(menu->item(1)),
             (QStringList{QStringLiteral("H&ow to use this program"), QStringLiteral("&Technical Support")}));
    // The kit's About command follows them, and its box tells this program.
    QMenu *help = menu->item(1)->menu();
    // constLast() means About must be the very last action of the Help menu, after the layout's
    // two items.
    QVERIFY(help && form->aboutAction() && help->actions().constLast() == form->aboutAction());
    QCOMPARE(form->aboutAction()->text(), QStringLiteral("&About AnalogSettings"));
    // Triggering the action creates the box, so aboutBox() is only checked after this call.
    form->aboutAction()->trigger();
    QVERIFY(form->aboutBox());
    QCOMPARE(form->aboutBox()->windowTitle(), QStringLiteral("About AnalogSettings"));
    // Only the first three lines are compared: the name, "Version " plus the project version, and
    // the description; any lines after them are free to change.
    QCOMPARE(form->aboutBox()->lines().mid(0, 3),
             (QStringList{QStringLiteral("AnalogSettings"), QStringLiteral("Version ") + ProgramCommandLine::projectVersion(),
                          analogSettingsDescription()}));
    // Closed so that no window is left open when the form is destroyed.
    form->aboutBox()->close();

    TSetupSupporter *support = form->supporter();
    QVERIFY(support);
    QCOMPARE(support->objectName(), QStringLiteral("SetSup"));
    QCOMPARE(support->companyName(), QStringLiteral("Varnel"));
    QCOMPARE(support->cardName(), QStringLiteral("NVA-1616"));
    // These values come from the layout as properties: a single-port card with 16 channels.
    QVERIFY(!support->property("MultiPort").toBool());
    QCOMPARE(support->property("Channels").toInt(), 16);
    // Only checked for being non-empty, so its wording can change without breaking the test.
    QVERIFY(!support->property("CallHow").toString().isEmpty());
    // Each card's line and the calibration come from the form's handlers, bound by name.
    QCOMPARE(support->onGetCardString().handlerName(), QByteArray("SetSupGetCardString"));
    QCOMPARE(support->onBeginCalib().handlerName(), QByteArray("SetSupBeginCalib"));
    QCOMPARE(support->onGetCalibString().handlerName(), QByteArray("SetSupGetCalibString"));
    // Unlike the three handlers above, the Start and Stop handlers are bound without the SetSup
    // prefix.
    QCOMPARE(support->onStartButtonClick().handlerName(), QByteArray("StartButtonClick"));
    QCOMPARE(support->onStopButtonClick().handlerName(), QByteArray("StopButtonClick"));
}

void TestAnalogSettings::highlightsFormGroupsWithTheirOwnPanels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("panel");
    // Each row is named after its highlight, so a failure names the component that broke; the type
    // is stored as an int because the column is declared as int.
    const auto row = [](const char *name, THighlightType type, const char *title, const char *panel) {
        QTest::newRow(name) << QString::fromLatin1(name) << int(type) << QString::fromLatin1(title)
                            << QString::fromLatin1(panel);
    };
    // Two range highlights and three trimmer highlights share one title and one panel each, which
    // is what makes them a group.
    row("RangeHighlight1", htSettings, "&Input Range Jumpers", "rangePanel");
    row("RangeHighlight2", htSettings, "&Input Range Jumpers", "rangePanel");
    row("AddressHighlight1", htSettings, "&Base Address Switch", "addressPanel");
    row("ConnectorHighlight1", htOptions, "&Signal Connector", "connectorPanel");
    row("TrimmerHighlight1", htCalibration, "&A/D Calibration", "calibrationPanel");
    row("TrimmerHighlight2", htCalibration, "&A/D Calibration", "calibrationPanel");
    row("TrimmerHighlight3", htCalibration, "&A/D Calibration", "calibrationPanel");
}

void TestAnalogSettings::highlightsFormGroupsWithTheirOwnPanels()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QString, panel);
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    auto *highlight = tk::findComponent<TBoardHighlight>(form.get(), name);
    QVERIFY(highlight);
    // isExactClass requires the direct parent to be a TBoardImage itself, not a subclass of it.
    QVERIFY(tk::isExactClass(highlight->parentWidget(), "TBoardImage"));
    // The geometry is in the parent's coordinates, so it must lie wholly inside the photograph's
    // rect; a highlight partly off the picture fails.
    QVERIFY2(highlight->parentWidget()->rect().contains(highlight->geometry()), "the highlight lies on the photograph");
    QCOMPARE(int(highlight->highlightType()), type);
    QCOMPARE(highlight->title(), title);
    QVERIFY(highlight->radioPanel());
    QCOMPARE(highlight->radioPanel()->objectName(), panel);
}

void TestAnalogSettings::everyGroupHasAPanelOfItsOwnWithText()
{
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    // findChildren searches the whole tree, so the count of 4 covers the range, address, connector
    // and calibration panels wherever they sit.
    const QList<TRadioPanel *> panels = form->findChildren<TRadioPanel *>();
    QCOMPARE(panels.size(), 4);
    for (const TRadioPanel *panel : panels) {
        // Every panel starts hidden and is shown only when its group is opened.
        QVERIFY2(!panel->visibleFlag(), qPrintable(panel->objectName()));
        // The lines are joined and trimmed, so a panel made only of blank lines fails.
        QVERIFY2(!panel->lines().join(QString()).trimmed().isEmpty(), qPrintable(panel->objectName()));
        // One panel serves one group: every highlight that uses it has the same title and type.
        QSet<QString> groups;
        for (const TBoardHighlight *highlight : form->findChildren<TBoardHighlight *>()) {
            // The key joins the title and the type number, so two highlights with the same title
            // but different types count as two groups.
            if (highlight->radioPanel() == panel)
                groups.insert(highlight->title() + QString::number(int(highlight->highlightType())));
        }
        // Exactly one group per panel; a panel that no highlight uses gives 0 and fails as well.
        QCOMPARE(groups.size(), 1);
    }
    // The calibration panel leaves room for the channel list and its Start button.
    auto *calibration = tk::findComponent<TRadioPanel>(form.get(), "calibrationPanel");
    // The bound works out to 233 pixels; the 16 is the supporter's Channels count checked earlier.
    QVERIFY(calibration->height() >= 16 * 13 + 25);
}

void TestAnalogSettings::shownFormListsEveryGroupInItsCategoryMenu()
{
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    // The category menus are built only once the form is shown as designed and painted once;
    // before that the bar holds only File and Help.
    form->showAsDesigned();
    renderOnce(*form);
    TMainMenu *menu = form->mainMenu();
    QCOMPARE(topLevelCaptions(menu),
             (QStringList{QStringLiteral("&File"), QStringLiteral("&Settings"), QStringLiteral("&Calibration"),
                          QStringLiteral("&Options"), QStringLiteral("&Help")}));
    // Two range highlights give a single Input Range item, so each group is listed once, however
    // many highlights it has.
    QCOMPARE(subCaptions(topLevelItem(menu, QStringLiteral("&Settings"))),
             (QStringList{QStringLiteral("&Input Range Jumpers"), QStringLiteral("&Base Address Switch")}));
    QCOMPARE(subCaptions(topLevelItem(menu, QStringLiteral("&Calibration"))),
             QStringList{QStringLiteral("&A/D Calibration")});
    QCOMPARE(subCaptions(topLevelItem(menu, QStringLiteral("&Options"))),
             QStringList{QStringLiteral("&Signal Connector")});
    // The calibration tests find this item by the name ADCalibration1 to open the panel, so it has
    // to keep that name.
    QCOMPARE(topLevelItem(menu, QStringLiteral("&Calibration"))->item(0)->objectName(),
             QStringLiteral("ADCalibration1"));
}

void TestAnalogSettings::menuHandlersStartUpOnceAndClose()
{
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    // Plain show(): the supporter builds its windows on the activation event below, not when the
    // form is shown.
    form->show();
    TSetupSupporter *support = form->supporter();
    TMenuItem *howToUse = tk::findComponent<TMenuItem>(form.get(), "Howtousethisprogram1");
    TMenuItem *technicalSupport = tk::findComponent<TMenuItem>(form.get(), "TechnicalSupport1");
    // Before the supporter built its windows, the Help items have nothing to show.
    howToUse->trigger();
    technicalSupport->trigger();
    QVERIFY(!support->helpForm() && !support->techForm() && !support->pciForm());
    // One event object is sent twice, once to start up and once to check that a second activation
    // builds nothing.
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the event at once, so the supporter's windows can be checked on the next
    // line without running the event loop.
    QCoreApplication::sendEvent(form.get(), &activate);

    // The title line, the help and support windows, and the installed-cards window, shown at
    // once with its command in the File menu; the title says whether the driver found a card.
    QLabel *title = support->headerLabel();
    QVERIFY(title && form->isAncestorOf(title));
    // Held in a QPointer so that the later comparison would expose a window that had been deleted
    // and built again.
    const QPointer<TPCIForm> cards = support->pciForm();
    QVERIFY(support->helpForm() && support->techForm() && cards);
    QVERIFY(cards->isVisible());
    QVERIFY(tk::findComponent<TMenuItem>(form.get(), "DisplayPCI"));
    // The expected title follows from what the driver reported in the cards window, so the check
    // holds whether or not a card is present.
    const bool found = cards->PCIMemo->toPlainText() != QLatin1String("No Card Found");
    QCOMPARE(title->text(), found ? QStringLiteral("NVA-1616 Series Settings Program")
                                  : QStringLiteral("No NVA-1616 Series Card Found"));

    // Now the Help items show them.
    technicalSupport->trigger();
    QVERIFY(support->techForm()->isVisible());
    howToUse->trigger();
    QVERIFY(support->helpForm()->isVisible());

    // A later activation builds nothing again.
    QCoreApplication::sendEvent(form.get(), &activate);
    // After the second activation the cards window and the title label are the very same objects
    // as before.
    QCOMPARE(support->pciForm(), cards.data());
    QCOMPARE(support->headerLabel(), title);

    // Exit hides the form without deleting it; the unique_ptr still owns it until the test ends.
    tk::findComponent<TMenuItem>(form.get(), "Exit1")->trigger();
    QVERIFY(!form->isVisible());
}

void TestAnalogSettings::layoutSurvivesARoundTrip()
{
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    // The form as loaded is written back out as bytes, which form the reference for the round
    // trip.
    const QByteArray written = tk::LayoutWriter::write(form.get());
    // A default-constructed form that gets all of its content from the written bytes.
    TAnalogForm again;
    tk::LayoutReader::read(&again, written, QStringLiteral("written.json"), QString());
    // Writing the re-read form must give exactly the same bytes, so the reader restores everything
    // the writer puts out.
    QCOMPARE(tk::LayoutWriter::write(&again), written);
    // Calling the handler on card 0 proves the handler name was bound to the new form's method,
    // not just stored as text.
    QCOMPARE(again.supporter()->onGetCardString()(again.supporter(), 0),
             form->supporter()->onGetCardString()(form->supporter(), 0));
    // Reading the layout gives the supporter exactly one channel-control entry, not a second one
    // on top of one made by construction.
    QCOMPARE(again.supporter()->channelControls().size(), 1);
}

void TestAnalogSettings::badLayoutEndsWithStatusOne()
{
    // The temporary directory and the bad layout in it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("analogform.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A handler the form does not have.
    file.write(R"({"class":"TAnalogForm","name":"AnalogForm","children":[{"class":"TSetupSupporter","name":"SetSup",)"
               R"("properties":{"OnGetCardString":"NoSuchHandler"}}]})");
    file.close();
    // A copy of the program that reads its layout from the bad file instead of its own.
    SetupProgram program = analogSettingsProgram();
    program.setLayoutPath(path);
    // Collects the message boxes the run shows so they can be checked afterwards.
    ScriptedMessageBoxes boxes;
    // A layout that fails to load ends the run with status 1 after one message box.
    QCOMPARE(program.run(), 1);
    QCOMPARE(boxes.shown().size(), 1);
    // The message names the unknown handler.
    QVERIFY2(boxes.shown().first().text.contains(QStringLiteral("NoSuchHandler")), qPrintable(boxes.shown().first().text));
}

void TestAnalogSettings::withoutADisplayItSaysSoUnderItsOwnName()
{
    // The built program is found relative to the directory of the test binary.
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../programs/analogsettings/AnalogSettings"));
    QVERIFY2(QFileInfo::exists(program), qPrintable(program));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these three variables removed, Qt has no display platform to start on.
    for (const QString &name : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")})
        environment.remove(name);
    QProcess analog;
    analog.setProcessEnvironment(environment);
    analog.start(program, QStringList());
    // Allows up to 60 seconds for the program to end by itself.
    QVERIFY(analog.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(analog.readAllStandardError()).trimmed();
    // Status 2 is how the program ends when it finds no display.
    QCOMPARE(analog.exitCode(), 2);
    // The message is one line, starts with the program's name, and mentions the command it
    // suggests for running without a display.
    QVERIFY2(said.startsWith(QLatin1String("AnalogSettings: ")), qPrintable(said));
    QVERIFY2(!said.contains(QLatin1Char('\n')) && said.contains(QLatin1String("xvfb-run")), qPrintable(said));
}

QTEST_MAIN(TestAnalogSettings)
#include "tst_analogsettings.moc"
