// The installed-cards window with a stand-in driver library whose card count each test chooses
// (KVXWDM_FAKE_CARDS); run with no driver library on the search path, only
// cardsWithoutADriverLibrary applies.

#include "driver/llkvxwdm.h"
#include "setupctrls/helpform.h"
#include "setupctrls/pciform.h"
#include "setupctrls/setupsupporter.h"
#include "tests/testsupport/boardform.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/application.h"
#include "toolkit/toolkiterror.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// Builds one main form with a setup supporter and records every call the supporter makes to its
// card-string handler. Each test makes its own Host.
struct Host
{
    // The defaults give no card texts and a count of "0". The environment variable is set before
    // the form and supporter exist, so it is already in place when StartUp runs. The handler
    // answers with texts.value(index), which is an empty string for any index past the list, so a
    // count larger than the list yields empty texts.
    explicit Host(const QStringList &texts = {}, const QByteArray &count = "0")
    {
        qputenv("KVXWDM_FAKE_CARDS", count);
        form = std::make_unique<BoardForm>();
        supporter = new TSetupSupporter(form.get());
        supporter->setProperty("CompanyName", QStringLiteral("Varnel"));
        supporter->setProperty("CardNameA", QStringLiteral("NVD-3072"));
        // The lambda captures this, so the Host must stay where it was constructed while the
        // supporter can still call the handler; the tests never copy or move it.
        supporter->setOnGetCardString(TPCIEvent([this, texts](QObject *sender, qint32 index) {
            senders << sender;
            asked << index;
            return texts.value(index);
        }));
        tk::Application::setMainForm(form.get());
    }
    // Unsets the main form that the constructor set, so the next test starts with none; after this
    // body runs, the unique_ptr member deletes the form.
    ~Host() { tk::Application::setMainForm(nullptr); }

    QString title() const { return supporter->headerLabel()->text(); }
    QString memo() const { return supporter->pciForm()->PCIMemo->toPlainText(); }
    // The first top-level menu item; the tests expect the display command to land in it as its
    // item(0).
    TMenuItem *file() const { return form->menu->item(0); }

    // Only form is owned here; supporter is created with form as its constructor argument and is
    // never deleted by Host.
    std::unique_ptr<BoardForm> form;
    TSetupSupporter *supporter = nullptr;
    // senders and asked grow in step, one entry per handler call, in call order.
    QList<QObject *> senders;
    QList<int> asked;
};

} // namespace

class TestInstalledCards : public QObject
{
    Q_OBJECT

private slots:
    // First: nothing before it has asked for the driver library.
    void unassignedEventLoadsNothing();
    void listsTheCardsWithText();
    void outcomes_data();
    void outcomes();
    void commandGoesIntoTheFirstFileItemOnly_data();
    void commandGoesIntoTheFirstFileItemOnly();
    void hugeCountsListTheCap_data();
    void hugeCountsListTheCap();
    void longListOpensAtItsFirstLine();
    void windowIsFittedAndEscapeHidesIt();
    void errorInTheHandlerLeavesStartUp();
    void startUpInsideTheHandlerIsLetGo();
    void cardsWithoutADriverLibrary();
};

// With an empty TPCIEvent, StartUp must create no card window, add nothing under the File item and
// make no driver load request, while the header still gets its normal title.
void TestInstalledCards::unassignedEventLoadsNothing()
{
    Host host;
    host.supporter->setOnGetCardString(TPCIEvent());
    host.supporter->StartUp();
    QVERIFY(!host.supporter->pciForm());
    QCOMPARE(host.file()->count(), 0);
    // DriverLoadRequests is never reset here, so zero holds only because QtTest runs the slots in
    // declaration order.
    QCOMPARE(llkvxwdm::DriverLoadRequests(), 0);
    QCOMPARE(host.title(), QStringLiteral("NVD-3072 Series Settings Program"));
}

void TestInstalledCards::listsTheCardsWithText()
{
    // Three cards with an empty middle text: the handler is asked for every index 0 to 2, but the
    // empty text is left out, so the list reads "A\nC" with no blank line.
    Host host({"A", "", "C"}, "3");
    host.supporter->StartUp();
    QVERIFY(llkvxwdm::GetNumCards);
    QCOMPARE(host.asked, QList<int>({0, 1, 2}));
    QCOMPARE(host.senders, QList<QObject *>(3, host.supporter));
    QCOMPARE(host.memo(), QStringLiteral("A\nC"));
    QCOMPARE(host.title(), QStringLiteral("NVD-3072 Series Settings Program"));
    TPCIForm *window = host.supporter->pciForm();
    QCOMPARE(window->objectName(), QStringLiteral("PCIForm"));
    QCOMPARE(window->windowTitle(), QStringLiteral("NVD-3072 Cards installed"));
    QVERIFY(window->isVisible());
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    TMenuItem *command = host.file()->item(0);
    QCOMPARE(command->objectName(), QStringLiteral("DisplayPCI"));
    QVERIFY(host.supporter->helpForm()->HelpRich->toPlainText().contains(
        QStringLiteral("To see a list of NVD-3072 cards installed, click \"Display NVD-3072 Cards Installed\" under the File menu.")));
    QCOMPARE(command->caption(), QStringLiteral("Display NVD-3072 Cards Installed"));

    // Hiding the window and clicking the menu command must show the same window again with the
    // same list.
    window->hide();
    command->click();
    QVERIFY(window->isVisible());
    QCOMPARE(host.memo(), QStringLiteral("A\nC"));
}

void TestInstalledCards::outcomes_data()
{
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("series");
    QTest::addColumn<bool>("cardNameB");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("title");
    const QString none = QStringLiteral("No Card Found");
    QTest::newRow("two empty texts") << QByteArray("2") << QStringList{"", ""} << true << false << none
                                     << "No NVD-3072 Series Card Found";
    QTest::newRow("no cards") << QByteArray("0") << QStringList{} << true << false << none
                              << "No NVD-3072 Series Card Found";
    // A negative count lists nothing, even though the handler has the text "X" ready for index 0;
    // two empty texts also give the same result as no cards.
    QTest::newRow("negative count") << QByteArray("-3") << QStringList{"X"} << true << false << none
                                    << "No NVD-3072 Series Card Found";
    QTest::newRow("none, no series") << QByteArray("0") << QStringList{} << false << false << none
                                     << "No NVD-3072 Found";
    QTest::newRow("found, no series") << QByteArray("1") << QStringList{"A"} << false << false << "A"
                                      << "NVD-3072 Settings Program";
    QTest::newRow("none, card B") << QByteArray("0") << QStringList{} << true << true << none
                                  << "No NVD3072-R/T(V) Series Card Found";
}

void TestInstalledCards::outcomes()
{
    QFETCH(QByteArray, count);
    QFETCH(QStringList, texts);
    QFETCH(bool, series);
    QFETCH(bool, cardNameB);
    QFETCH(QString, memo);
    QFETCH(QString, title);
    Host host(texts, count);
    // The properties are set after Host is built but before StartUp. CardNameB is set in every
    // row, but only the "card B" row turns it on.
    host.supporter->setProperty("bSeries", series);
    host.supporter->setProperty("UseCardNameB", cardNameB);
    host.supporter->setProperty("CardNameB", QStringLiteral("NVD3072-R/T(V)"));
    host.supporter->StartUp();
    QCOMPARE(host.memo(), memo);
    QCOMPARE(host.title(), title);
    // With UseCardNameB, the second name replaces the first in the window title and the menu
    // caption as well as in the header.
    if (cardNameB) {
        QCOMPARE(host.supporter->pciForm()->windowTitle(), QStringLiteral("NVD3072-R/T(V) Cards installed"));
        QCOMPARE(host.file()->item(0)->caption(), QStringLiteral("Display NVD3072-R/T(V) Cards Installed"));
    }
}

void TestInstalledCards::commandGoesIntoTheFirstFileItemOnly_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("commandIn");
    // commandIn is the index of the one caption that should receive the command, or -1 for none.
    // The match is on the exact caption "&File", so "File" and "&file" get nothing, and of two
    // "&File" items only the first does.
    QTest::newRow("two &File items") << QStringList{"&Edit", "&File", "&File"} << 1;
    QTest::newRow("File without the ampersand") << QStringList{"File"} << -1;
    QTest::newRow("lower-case f") << QStringList{"&file"} << -1;
    QTest::newRow("no items") << QStringList{} << -1;
}

void TestInstalledCards::commandGoesIntoTheFirstFileItemOnly()
{
    QFETCH(QStringList, captions);
    QFETCH(int, commandIn);
    Host host({"A"}, "1");
    // The loop ends only because deleting an item takes it out of the menu, which leaves exactly
    // the items built below.
    while (host.form->menu->count() > 0)
        delete host.form->menu->item(0);
    QList<TMenuItem *> items;
    for (const QString &caption : captions) {
        auto *item = new TMenuItem(host.form.get());
        item->setCaption(caption);
        // Every item starts with an "E&xit" child, so a count of 2 with DisplayPCI at item(0)
        // shows the command was put before the existing entry.
        auto *existing = new TMenuItem(host.form.get());
        existing->setCaption(QStringLiteral("E&xit"));
        host.form->menu->add(item);
        item->add(existing);
        items << item;
    }
    host.supporter->StartUp();
    // The card window is shown even when no File item takes the command.
    QVERIFY(host.supporter->pciForm() && host.supporter->pciForm()->isVisible());
    for (int i = 0; i < items.size(); ++i) {
        const bool holdsCommand = i == commandIn;
        QCOMPARE(items[i]->count(), holdsCommand ? 2 : 1);
        QCOMPARE(items[i]->item(0)->objectName() == QLatin1String("DisplayPCI"), holdsCommand);
    }
}

void TestInstalledCards::hugeCountsListTheCap_data()
{
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<int>("listed");
    const int cap = TSetupSupporter::MaxInstalledCards;
    // For a cap of N, counts of N-1, N, N+1 and the largest qint32 list N-1, N, N and N lines.
    QTest::newRow("one below the cap") << QByteArray::number(cap - 1) << cap - 1;
    QTest::newRow("the cap") << QByteArray::number(cap) << cap;
    QTest::newRow("one above the cap") << QByteArray::number(cap + 1) << cap;
    QTest::newRow("the largest count") << QByteArray("2147483647") << cap;
}

// A driver that counts absurdly many cards costs a moment, not minutes: the host is asked for
// the cap's worth of lines. Asked once more, the host stops the listing there and then.
void TestInstalledCards::hugeCountsListTheCap()
{
    QFETCH(QByteArray, count);
    QFETCH(int, listed);
    Host host({}, count);
    // Replaces the recording handler. It appends to host.asked itself and throws on the call after
    // the cap-th, so a supporter that asks past the cap fails at once with the index named.
    host.supporter->setOnGetCardString(TPCIEvent([&host](QObject *, qint32 index) -> QString {
        if (host.asked.size() >= TSetupSupporter::MaxInstalledCards)
            throw tk::ToolkitError(QStringLiteral("asked for card %1, past the cap").arg(qint64(index) + 1));
        host.asked << index;
        return QStringLiteral("card %1").arg(index + 1);
    }));
    try {
        host.supporter->StartUp();
    } catch (const tk::ToolkitError &error) {
        // Turning the exception into QFAIL reports its message as the test failure.
        QFAIL(error.what());
    }
    QCOMPARE(host.asked.size(), listed);
    // The handler's final call was for index listed - 1. The memo's last line, "card <listed>",
    // comes from that call, since the handler numbers cards from 1.
    QCOMPARE(host.asked.constLast(), listed - 1);
    const QStringList lines = host.memo().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), listed);
    QCOMPARE(lines.constLast(), QStringLiteral("card %1").arg(listed));
}

void TestInstalledCards::longListOpensAtItsFirstLine()
{
    QStringList texts;
    // Sixteen one-line entries are more than the fitted list shows, and the scroll-bar check below
    // confirms this rather than assumes it.
    for (int card = 1; card <= 16; ++card)
        texts << QStringLiteral("card %1").arg(card);
    Host host(texts, "16");
    host.supporter->StartUp();
    QPlainTextEdit *memo = host.supporter->pciForm()->PCIMemo;
    // The scroll range and the visible lines are only meaningful once the window is exposed and
    // pending layout events have run.
    QVERIFY(QTest::qWaitForWindowExposed(memo->window()));
    QCoreApplication::processEvents();
    QVERIFY2(memo->verticalScrollBar()->maximum() > 0, "sixteen lines do not fit the list at once");
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    // A point just inside the top-left corner of the viewport lands on the first visible line,
    // which must be "card 1".
    QCOMPARE(memo->cursorForPosition(QPoint(4, 4)).block().text(), QStringLiteral("card 1"));
}

void TestInstalledCards::windowIsFittedAndEscapeHidesIt()
{
    Host host({"A"}, "1");
    host.supporter->StartUp();
    TPCIForm *window = host.supporter->pciForm();
    // The memo fills the top 89 pixels. The 25-pixel button sits at y 97 and so ends at 122, the
    // window's height. The button's centre x of 152 is half of 305, allowing 4 pixels either way.
    QCOMPARE(window->size(), QSize(305, 122));
    QCOMPARE(window->PCIMemo->geometry(), QRect(0, 0, 305, 89));
    QCOMPARE(window->CloseButton->size(), QSize(73, 25));
    QCOMPARE(window->CloseButton->y(), 97);
    QVERIFY(qAbs(window->CloseButton->geometry().center().x() - 152) <= 4);
    QVERIFY(window->PCIMemo->isReadOnly());
    QVERIFY(window->PCIMemo->font().bold());

    // Escape reaches the window only once it is active, hence the wait.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(window->isHidden());
    // ShowCardList brings the hidden window back, and the close button hides it again as Escape
    // did.
    host.supporter->ShowCardList();
    QVERIFY(window->isVisible());
    window->CloseButton->click();
    QVERIFY(window->isHidden());
}

void TestInstalledCards::errorInTheHandlerLeavesStartUp()
{
    // A throwing handler must let the exception leave StartUp, and helpPending must be false
    // afterwards.
    Host host({}, "2");
    host.supporter->setOnGetCardString(TPCIEvent([](QObject *, qint32) -> QString {
        throw tk::ToolkitError(QStringLiteral("card list unreadable"));
    }));
    QVERIFY_THROWS_EXCEPTION(tk::ToolkitError, host.supporter->StartUp());
    QVERIFY(!host.supporter->helpPending());
}

void TestInstalledCards::startUpInsideTheHandlerIsLetGo()
{
    // A host handler that runs the event loop can make the window's activation start the
    // supporter again while the first start-up is still listing cards.
    Host host({}, "2");
    // If the nested StartUp listed cards again, it would call this handler again and recurse
    // without end. Reaching the checks therefore shows the nested call returns without listing.
    // The memo then holds each card once, and only one TPCIForm exists.
    host.supporter->setOnGetCardString(TPCIEvent([&](QObject *, qint32 index) {
        host.supporter->StartUp();
        return QStringLiteral("card %1").arg(index);
    }));
    host.supporter->StartUp();
    QCOMPARE(host.memo(), QStringLiteral("card 0\ncard 1"));
    QCOMPARE(host.title(), QStringLiteral("NVD-3072 Series Settings Program"));
    QCOMPARE(host.form->findChildren<TPCIForm *>().size(), 1);
}

void TestInstalledCards::cardsWithoutADriverLibrary()
{
    // Only a run with EXPECT_NO_DRIVER_LIBRARY set checks this; everywhere else the slot is
    // skipped rather than failed.
    if (!qEnvironmentVariableIsSet("EXPECT_NO_DRIVER_LIBRARY"))
        QSKIP("runs in the case that has no driver library on the search path");
    // Texts and a count are supplied, yet with no library the handler is never asked and the
    // window shows the no-card text.
    Host host({"A", "B"}, "2");
    host.supporter->StartUp();
    QVERIFY(!llkvxwdm::GetNumCards);
    QVERIFY(!llkvxwdm::DriverLoaded);
    QVERIFY(host.asked.isEmpty());
    QCOMPARE(host.memo(), QStringLiteral("No Card Found"));
    QCOMPARE(host.title(), QStringLiteral("No NVD-3072 Series Card Found"));
}

// The moc output is included because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestInstalledCards)
#include "tst_installedcards.moc"
