/*
 * Tests the settings program's main form as its layout builds it. Each test makes a form with
 * createMainForm from settingsProgram(), whose classes initTestCase registers once before any test
 * runs. The tests check the created components and their property values, how the form shows, the
 * work done on the first window activation, the Exit item, and a write-read-write round trip of
 * the layout. The broken-layout cases run the whole program against a layout file written into a
 * temporary directory and count the message boxes it shows through ScriptedMessageBoxes.
 */
#include "programs/settings/settingsprogram.h"
#include "programs/settings/template.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/helpform.h"
#include "setupctrls/radiopanel.h"
#include "setupctrls/setupsupporter.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/layout/layoutreader.h"
#include "toolkit/layout/layoutwriter.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Collects the captions of the menu's direct items in order; items of submenus are not included.
QStringList topLevelCaptions(const TMainMenu *menu)
{
    QStringList captions;
    for (int i = 0; i < menu->count(); ++i)
        captions << menu->item(i)->caption();
    return captions;
}


} // namespace

class TestSettingsMainForm : public QObject
{
    Q_OBJECT

private slots:
    // Classes have to be registered before any layout is read, and QTest calls initTestCase before
    // the first test.
    void initTestCase() { settingsProgram().registerClasses(); }
    void layoutCreatesAllComponentsWithTheirSettings();
    void showsMaximisedWithTheCategoryMenu();
    void startUpRunsAtTheFirstActivationOnly();
    void exitClosesTheWindow();
    void layoutSurvivesARoundTrip();
    void brokenLayoutIsReportedAndEndsWithAnError_data();
    void brokenLayoutIsReportedAndEndsWithAnError();
};

// Checks every component the layout names, with its geometry, links and setup values, on a form
// that has not been shown.
void TestSettingsMainForm::layoutCreatesAllComponentsWithTheirSettings()
{
    std::unique_ptr<TMainForm> form = createMainForm<TMainForm>(settingsProgram());
    QCOMPARE(form->windowTitle(), QStringLiteral("Setup"));
    QCOMPARE(form->color(), QColor(Qt::white));
    QCOMPARE(form->windowStateSetting(), tk::wsMaximized);
    QVERIFY(form->mainMenu() == form->MainMenu1);
    QVERIFY(form->menuBar() == form->MainMenu1);
    QVERIFY(form->onActivate());

    QVERIFY(form->BoardImage1 && form->infoPanel && form->MainMenu1 && form->SetSup);
    QVERIFY(form->File1 && form->Exit2 && form->Help1 && form->Howtousethisprogram1 && form->TechnicalSupport1);
    TBoardImage *board = form->BoardImage1;
    QCOMPARE(board->geometry(), QRect(134, 74, 600, 407));
    QCOMPARE(board->picture()->width(), 600);
    QCOMPARE(board->picture()->height(), 407);
    // The ratio is the picture's height over its width: 407 / 600, about 0.678.
    QCOMPARE(board->aspectRatio(), 407.0 / 600.0);
    QVERIFY(board->stretch() && !board->autoSize() && board->centerOnForm());
    QVERIFY(board->first() == form->HeaderHighlight1);
    QVERIFY(board->menu() == form->MainMenu1);

    // All three highlights sit on the board image, share one title and type, and report through
    // the same info panel.
    const QList<QPair<TBoardHighlight *, QRect>> highlights = {
        {form->HeaderHighlight1, QRect(160, 80, 25, 217)},
        {form->HeaderHighlight2, QRect(416, 72, 33, 225)},
        {form->HeaderHighlight3, QRect(544, 72, 33, 225)}};
    for (const auto &[highlight, place] : highlights) {
        QVERIFY(highlight && highlight->parentWidget() == board);
        QCOMPARE(highlight->geometry(), place);
        QCOMPARE(highlight->highlightType(), htOptions);
        QCOMPARE(highlight->title(), QStringLiteral("&DIO Headers"));
        QVERIFY(highlight->radioPanel() == form->infoPanel);
    }

    TRadioPanel *panel = form->infoPanel;
    QCOMPARE(panel->geometry(), QRect(80, 184, 201, 9));
    QCOMPARE(panel->lines(), QStringList{QStringLiteral("These three 50 pin headers are used to connect the boards "
                                                        "inputs. For more information see the manual")});
    QCOMPARE(panel->bevelOuter(), tk::bvNone);
    // visibleFlag is the stored setting; showsMaximisedWithTheCategoryMenu checks that the panel
    // is also hidden once the form shows.
    QVERIFY(!panel->visibleFlag());

    QCOMPARE(topLevelCaptions(form->MainMenu1), (QStringList{QStringLiteral("&File"), QStringLiteral("&Help")}));
    // .data() turns the form's item wrapper into the raw pointer that item() returns, so the two
    // can be compared.
    QCOMPARE(form->File1->item(0), form->Exit2.data());
    QCOMPARE(form->Exit2->caption(), QStringLiteral("&Exit"));
    QCOMPARE(form->Help1->item(0), form->Howtousethisprogram1.data());
    QCOMPARE(form->Howtousethisprogram1->caption(), QStringLiteral("H&ow to use this program"));
    QCOMPARE(form->Help1->item(1), form->TechnicalSupport1.data());
    QCOMPARE(form->TechnicalSupport1->caption(), QStringLiteral("&Technical Support"));

    TSetupSupporter *support = form->SetSup;
    QCOMPARE(support->companyName(), QStringLiteral("Varnel"));
    QCOMPARE(support->cardName(), QStringLiteral("NVD-3072"));
    // These values are read by name through the Qt property system.
    QCOMPARE(support->property("CardNameB").toString(), QStringLiteral("NVD3072-R/T(V)"));
    QVERIFY(support->property("MultiPort").toBool());
    QCOMPARE(support->property("Channels").toInt(), 16);
    QVERIFY(support->changeButtons());
    QVERIFY(support->property("bSeries").toBool());
    QVERIFY(!support->property("UseCardNameB").toBool());
}

void TestSettingsMainForm::showsMaximisedWithTheCategoryMenu()
{
    std::unique_ptr<TMainForm> form = createMainForm<TMainForm>(settingsProgram());
    form->showAsDesigned();
    QVERIFY(form->windowState() & Qt::WindowMaximized);
    // Rendering once lets the board move from its design position to its centred one.
    renderOnce(*form);
    TBoardImage *board = form->BoardImage1;
    QCOMPARE(board->designLeft(), 134);
    QCOMPARE(board->designTop(), 74);
    const QSize outer = form->frameGeometry().size();
    // The board is centred in the frame size. For a 1000 by 800 frame, that is (1000 - 600) / 2 =
    // 200 and (800 - 407) / 2 = 196, with integer division.
    QCOMPARE(board->pos(), QPoint((outer.width() - 600) / 2, (outer.height() - 407) / 2));

    // After showing, an Options menu sits between File and Help; the three highlights share one
    // title, and the menu holds one item for it.
    QCOMPARE(topLevelCaptions(form->MainMenu1),
             (QStringList{QStringLiteral("&File"), QStringLiteral("&Options"), QStringLiteral("&Help")}));
    TMenuItem *options = form->MainMenu1->item(1);
    QCOMPARE(options->objectName(), QStringLiteral("Options1"));
    QCOMPARE(options->count(), 1);
    QCOMPARE(options->item(0)->caption(), QStringLiteral("&DIO Headers"));
    QCOMPARE(options->item(0)->objectName(), QStringLiteral("DIOHeaders1"));
    QVERIFY(!form->infoPanel->isVisible());
}

void TestSettingsMainForm::startUpRunsAtTheFirstActivationOnly()
{
    std::unique_ptr<TMainForm> form = createMainForm<TMainForm>(settingsProgram());
    TSetupSupporter *support = form->SetSup;
    // Before any activation, none of the start-up parts exist.
    QVERIFY(!support->headerLabel() && !support->helpForm());
    // Sending the event directly means the form does not need to be shown or to gain focus.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(form.get(), &activate);

    // The title line on the form, the help and support windows, no installed-cards window (the
    // program lists no cards), and the help window due one timer period later.
    QLabel *title = support->headerLabel();
    QVERIFY(title && form->isAncestorOf(title) && title->isVisibleTo(form.get()));
    QCOMPARE(title->text(), QStringLiteral("NVD-3072 Series Settings Program"));
    const QPointer<THelpForm> help = support->helpForm();
    QVERIFY(help && support->techForm() && !support->pciForm());
    QVERIFY(support->helpPending() && support->timerRunning());
    // QTRY_VERIFY runs the event loop until the timer has shown the help window or the macro's
    // timeout passes.
    QTRY_VERIFY(help->isVisible());

    // A later activation builds nothing again.
    QCoreApplication::sendEvent(form.get(), &activate);
    QCOMPARE(support->helpForm(), help.data());
    QCOMPARE(support->headerLabel(), title);
    // Counting children named HeaderLabel catches a second label created beside the first.
    QCOMPARE(form->findChildren<QLabel *>(QStringLiteral("HeaderLabel")).size(), 1);
}

void TestSettingsMainForm::exitClosesTheWindow()
{
    std::unique_ptr<TMainForm> form = createMainForm<TMainForm>(settingsProgram());
    form->show();
    // trigger() runs the item's action as a click on it would.
    form->Exit2->trigger();
    QVERIFY(!form->isVisible());
}

void TestSettingsMainForm::layoutSurvivesARoundTrip()
{
    std::unique_ptr<TMainForm> form = createMainForm<TMainForm>(settingsProgram());
    // The layout written from the built form, read into a fresh TMainForm and written again, must
    // give identical bytes.
    const QByteArray written = tk::LayoutWriter::write(form.get());
    TMainForm again;
    tk::LayoutReader::read(&again, written, QStringLiteral("written.json"), QString());
    QCOMPARE(tk::LayoutWriter::write(&again), written);
    QCOMPARE(again.HeaderHighlight3->title(), QStringLiteral("&DIO Headers"));
    // References between components must resolve to the new form's own objects.
    QVERIFY(again.BoardImage1->first() == again.HeaderHighlight1);
}

// Each row gives a broken layout, optional bytes for a card.jpg beside it, and text that the
// single error message must contain besides the layout's file name.
void TestSettingsMainForm::brokenLayoutIsReportedAndEndsWithAnError_data()
{
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<QByteArray>("photograph"); // written beside the layout as card.jpg
    QTest::addColumn<QString>("mentions");
    QFile card(QStringLiteral(SETTINGS_SOURCE_DIR "/programs/settings/card.jpg"));
    QVERIFY(card.open(QIODevice::ReadOnly));
    const QByteArray photograph = card.readAll();
    // A board that loads card.jpg from beside the layout, used by the two rows that write a
    // damaged photograph.
    const QByteArray boardWithPhotograph(
        R"({"class":"TMainForm","name":"MainForm","children":[{"class":"TBoardImage","name":"B1",)"
        R"("properties":{"Picture":{"file":"card.jpg"}}}]})");
    // Malformed JSON is reported with its line, the second line here.
    QTest::newRow("malformed") << QByteArray("{ \"class\": \"TMainForm\",\n  \"name\": }") << QByteArray()
                               << QStringLiteral("line 2");
    QTest::newRow("unknown class")
        << QByteArray(R"({"class":"TMainForm","name":"MainForm","children":[{"class":"TNoSuch","name":"X1"}]})")
        << QByteArray() << QStringLiteral("TNoSuch");
    // TBoardImage has no property "Strech", and the message names the component, its class and the
    // property.
    QTest::newRow("unknown property")
        << QByteArray(R"({"class":"TMainForm","name":"MainForm","children":[{"class":"TBoardImage","name":"B1",)"
                      R"("properties":{"Strech":true}}]})")
        << QByteArray() << QStringLiteral("B1 (TBoardImage), property Strech");
    QTest::newRow("dangling reference")
        << QByteArray(R"({"class":"TMainForm","name":"MainForm","properties":{"Menu":"Nowhere1"}})") << QByteArray()
        << QStringLiteral("Nowhere1");
    // The inline picture data does not load, and the message names the component B1.
    QTest::newRow("corrupt picture")
        << QByteArray(R"({"class":"TMainForm","name":"MainForm","children":[{"class":"TBoardImage","name":"B1",)"
                      R"("properties":{"Picture":{"format":"jpg","data":"/9j/4AAQSkZJRgABAQ=="}}}]})")
        << QByteArray() << QStringLiteral("B1");
    QTest::newRow("truncated photograph") << boardWithPhotograph << photograph.left(photograph.size() / 2)
                                          << QStringLiteral("card.jpg");
    QTest::newRow("photograph that is no JPEG") << boardWithPhotograph << QByteArray("GIF89a") << QStringLiteral("card.jpg");
}

void TestSettingsMainForm::brokenLayoutIsReportedAndEndsWithAnError()
{
    QFETCH(QByteArray, layout);
    QFETCH(QByteArray, photograph);
    QFETCH(QString, mentions);
    // dir and everything written into it are removed when the test returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(layout);
    file.close();
    // An empty photograph column writes no card.jpg.
    if (!photograph.isEmpty()) {
        QFile picture(dir.filePath(QStringLiteral("card.jpg")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(photograph);
    }
    // boxes collects the message boxes the program shows, so they can be counted and their text
    // read.
    ScriptedMessageBoxes boxes;
    SetupProgram program = settingsProgram();
    program.setLayoutPath(path);
    // The program ends with 1 on the broken layout and shows exactly one box, which names both
    // broken.json and the row's text.
    QCOMPARE(program.run(), 1);
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY2(boxes.shown().first().text.contains(QStringLiteral("broken.json")), qPrintable(boxes.shown().first().text));
    QVERIFY2(boxes.shown().first().text.contains(mentions), qPrintable(boxes.shown().first().text));
}

QTEST_MAIN(TestSettingsMainForm)
#include "tst_settings_mainform.moc"
