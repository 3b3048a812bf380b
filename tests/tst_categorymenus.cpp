/*
 * Tests the menus that board highlights build: the ampersand and identifier helpers, the fixed
 * order of category menus whatever order highlights first paint in, one title item per group of
 * highlights with the same title, names that take the first free number through MenuItemNamer, and
 * marking an item only while its popup is pinned. It also tests opening and closing popups from
 * title items, and stepping between the titles of one category with the Previous and Next buttons,
 * which wrap around. Each slot builds a fresh BoardForm, while the FakePlatform member is shared
 * by all slots of the test object.
 */
#include "setupctrls/categorymenus.h"
#include "setupctrls/menuitemnamer.h"
#include "setupctrls/popupform.h"
#include "setupctrls/titletext.h"
#include "tests/testsupport/boardform.h"
#include "tests/testsupport/testsupport.h"

#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// The title most tests give their highlights; MakeIdentifier turns it into the stem "DIOHeaders".
const QString DIO = QStringLiteral("&DIO Headers");
// The category that tests look up titles in when a highlight is added without a type.
const QString Options = QStringLiteral("&Options");

// Counts the closes a popup window goes through.
class CloseCounter : public QObject
{
public:
    // Goes up by one for each Close event seen, so a close followed by a reopen shows as 1.
    int closes = 0;

protected:
    // Returns false so the Close event still reaches the popup and counting does not change its
    // behaviour.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        return false;
    }
};

// Precondition: the highlight already has a popup, and that popup holds a QPushButton with this
// object name.
void pressButton(TBoardHighlight *owner, const char *name)
{
    owner->popupForm()->findChild<QPushButton *>(QLatin1String(name))->click();
}

// Checks the popup pointer first, so this can be asked of a highlight that has never made a popup.
bool openAndPinned(const TBoardHighlight *owner)
{
    return owner->popupForm() && owner->popupForm()->isVisible() && owner->isPinned();
}

} // namespace

// Each slot ending in _data supplies the rows that QTest runs through the slot of the same name.
class TestCategoryMenus : public QObject
{
    Q_OBJECT

private slots:
    void stripAmpersands_data();
    void stripAmpersands();
    void makeIdentifier_data();
    void makeIdentifier();
    void categoriesStandInOrder_data();
    void categoriesStandInOrder();
    void oneItemPerGroupBoundToTheFirstToPaint();
    void namesTakeTheFirstFreeNumber();
    void namesFollowTheFormWithinOneEvent();
    void namerKeepsUpWithEveryChange();
    void emptyTitleMakesOnlyTheCategory();
    void firstMatchingCategoryOnly();
    void onlyMenuItemsCount();
    void itemIsCheckedExactlyWhilePinned();
    void clickingTheItemClosesAndOpens();
    void previousAndNextWrapAround_data();
    void previousAndNextWrapAround();
    void singleItemClosesAndReopens_data();
    void singleItemClosesAndReopens();
    void stepToAnOpenPinnedPopupKeepsIt();

private:
    FakePlatform m_platform;
};

void TestCategoryMenus::stripAmpersands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("accelerator") << "&DIO Headers" << "DIO Headers";
    // Each ampersand is removed on its own, so a doubled pair leaves no literal '&' and both
    // blanks around it stay.
    QTest::newRow("doubled") << "Save && Quit" << "Save  Quit";
    QTest::newRow("only marks") << "&&&" << "";
    QTest::newRow("none") << "Plain" << "Plain";
}

void TestCategoryMenus::stripAmpersands()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(StripAmpersands(text), expected);
}

void TestCategoryMenus::makeIdentifier_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("already an identifier") << "_Jumper_12" << "_Jumper_12";
    QTest::newRow("accelerator and blank") << "&DIO Headers" << "DIOHeaders";
    // Blanks are dropped everywhere, and digits are dropped until the first ASCII letter, so " 12
    // Volt" keeps only "Volt".
    QTest::newRow("leading digits and blanks") << " 12 Volt" << "Volt";
    // An underscore may start an identifier, so the digits before it go and the underscore stays.
    QTest::newRow("leading digits before '_'") << "9_a" << "_a";
    QTest::newRow("inner hyphen, blank, '&'") << "A-b c&d" << "Abcd";
    QTest::newRow("two in a row") << "x--&&y" << "xy";
    QTest::newRow("digits kept inside") << "J1 - J3" << "J1J3";
    QTest::newRow("non-ASCII letters go") << QString::fromUtf8("\xc3\x84rger \xc3\xa4u") << "rgeru";
    // Without any letter or underscore, every digit counts as leading and the result is empty.
    QTest::newRow("no letter at all") << "12 - 3!" << "";
    // Only ASCII letters, digits and '_' are kept: other scripts' digits and letters go too.
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("J\u0661 Header") << "JHeader";
    QTest::newRow("fullwidth digit") << QStringLiteral("Jumper \uFF11") << "Jumper";
    QTest::newRow("Arabic-Indic digit first") << QStringLiteral("\u0661A") << "A";
    QTest::newRow("accented letter") << QStringLiteral("\u00e9t\u00e9 Caf\u00e9") << "tCaf";
    // The ASCII characters right next to the kept ranges.
    for (const char c : {'/', ':', '@', '[', '`', '{'}) {
        const QString character(QLatin1Char{c});
        QTest::addRow("'%c' inside", c) << "A" + character + "1" << "A1";
        QTest::addRow("'%c' first", c) << character + "A" << "A";
    }
}

void TestCategoryMenus::makeIdentifier()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(MakeIdentifier(text), expected);
}

// Makes twelve rows, one for each of the six paint orders of the three category types, with and
// without a Help menu.
void TestCategoryMenus::categoriesStandInOrder_data()
{
    QTest::addColumn<QList<int>>("paintOrder");
    QTest::addColumn<bool>("withHelp");
    QList<int> order = {htOptions, htSettings, htCalibration};
    // next_permutation only visits every order when it starts from the sorted one.
    std::sort(order.begin(), order.end());
    const char *names[] = {"O", "S", "C"};
    do {
        QString name;
        for (int type : order)
            name += QLatin1String(names[type]);
        QTest::newRow(qPrintable(name + " with Help")) << order << true;
        QTest::newRow(qPrintable(name + " without Help")) << order << false;
    } while (std::next_permutation(order.begin(), order.end()));
}

void TestCategoryMenus::categoriesStandInOrder()
{
    QFETCH(QList<int>, paintOrder);
    QFETCH(bool, withHelp);
    BoardForm form(withHelp);
    for (int type : paintOrder)
        form.addHighlight(QStringLiteral("H%1").arg(type), QStringLiteral("Spot"), THighlightType(type))
            ->prepareAtFirstPaint();
    // The menus stand in this order whatever order the highlights painted in.
    QStringList expected = {"&File", "&Settings", "&Calibration", "&Options"};
    if (withHelp)
        expected << "&Help";
    QCOMPARE(form.menuCaptions(), expected);
    QStringList names = {"File1", "Settings1", "Calibration1", "Options1"};
    if (withHelp)
        names << "Help1";
    QCOMPARE(form.menuNames(), names);
    // The title items are numbered in the order the highlights painted.
    const QList<QString> captions = {"&Options", "&Settings", "&Calibration"};
    for (int type : paintOrder) {
        TMenuItem *item = form.titleItem(captions[type], QStringLiteral("Spot"));
        QVERIFY(item);
        // For paint order C, O, S, the Calibration item is Spot1, Options Spot2 and Settings
        // Spot3.
        QCOMPARE(item->objectName(), QStringLiteral("Spot%1").arg(1 + paintOrder.indexOf(type)));
    }
}

// Three highlights share title and category; h2 prepares first, so the single item goes to h2, and
// paintBoard then prepares h1 and h3 without adding any more items.
void TestCategoryMenus::oneItemPerGroupBoundToTheFirstToPaint()
{
    BoardForm form;
    auto *h1 = form.addHighlight(QStringLiteral("HeaderHighlight1"), DIO, htOptions, {10, 10, 25, 217});
    auto *h2 = form.addHighlight(QStringLiteral("HeaderHighlight2"), DIO, htOptions, {60, 10, 33, 225});
    auto *h3 = form.addHighlight(QStringLiteral("HeaderHighlight3"), DIO, htOptions, {110, 10, 33, 225});
    h2->prepareAtFirstPaint();
    form.paintBoard();
    QVERIFY(h1->isPrepared() && h3->isPrepared());
    QCOMPARE(form.menuCaptions(), QStringList({"&File", "&Options", "&Help"}));
    QCOMPARE(form.menuNames(), QStringList({"File1", "Options1", "Help1"}));
    TMenuItem *options = form.menu->item(1);
    QCOMPARE(options->count(), 1);
    TMenuItem *item = options->item(0);
    QCOMPARE(item->caption(), DIO);
    QCOMPARE(item->objectName(), QStringLiteral("DIOHeaders1"));
    // The item belongs to the form, which is why its name is counted against the form's other
    // components.
    QCOMPARE(item->parent(), &form);
    // A member that paints after another group has added its item still finds its own.
    form.addHighlight(QStringLiteral("Other"), QStringLiteral("&Other"))->prepareAtFirstPaint();
    form.addHighlight(QStringLiteral("HeaderHighlight4"), DIO)->prepareAtFirstPaint();
    // The count of 2 is this one DIO item plus the Other item; the DIO item keeps index 0.
    QCOMPARE(options->count(), 2);
    QCOMPARE(options->item(0), item);
    // Choosing it enters the highlight it is bound to, which therefore creates the popup.
    item->trigger();
    QVERIFY(h2->popupForm());
    QVERIFY(!h1->popupForm() && !h3->popupForm());
    QVERIFY(openAndPinned(h2));
}

void TestCategoryMenus::namesTakeTheFirstFreeNumber()
{
    // Help1 is taken by the Help menu, so the Help title under Options becomes Help2, and the DIO
    // group in Settings becomes DIOHeaders2.
    BoardForm form;
    // Names are compared without regard to case.
    auto *clash = new QObject(&form);
    clash->setObjectName(QStringLiteral("settings1"));
    form.addHighlight(QStringLiteral("A"), QStringLiteral("&Help"))->prepareAtFirstPaint();
    form.addHighlight(QStringLiteral("B"), DIO)->prepareAtFirstPaint();
    form.addHighlight(QStringLiteral("C"), DIO, htSettings)->prepareAtFirstPaint();
    QCOMPARE(form.menuNames(), QStringList({"File1", "Settings2", "Options1", "Help1"}));
    QCOMPARE(form.titleItem(Options, QStringLiteral("&Help"))->objectName(), QStringLiteral("Help2"));
    QCOMPARE(form.titleItem(Options, DIO)->objectName(), QStringLiteral("DIOHeaders1"));
    QCOMPARE(form.titleItem(QStringLiteral("&Settings"), DIO)->objectName(), QStringLiteral("DIOHeaders2"));
}

void TestCategoryMenus::namesFollowTheFormWithinOneEvent()
{
    // All in one event, as a board's first paint adds its items.
    BoardForm form;
    form.addHighlight(QStringLiteral("A"), DIO)->prepareAtFirstPaint();
    auto *byHand = new QObject(&form);
    // With DIOHeaders1 on the Options item and this object holding 2, the Settings item becomes
    // DIOHeaders3.
    byHand->setObjectName(QStringLiteral("dioheaders2"));
    form.addHighlight(QStringLiteral("B"), DIO, htSettings)->prepareAtFirstPaint();
    QCOMPARE(form.titleItem(QStringLiteral("&Settings"), DIO)->objectName(), QStringLiteral("DIOHeaders3"));
    // Numbers freed in the same event are free again at once: the smallest is taken.
    form.titleItem(Options, DIO)->setObjectName(QStringLiteral("Renamed"));
    delete byHand;
    form.addHighlight(QStringLiteral("C"), DIO, htCalibration)->prepareAtFirstPaint();
    QCOMPARE(form.titleItem(QStringLiteral("&Calibration"), DIO)->objectName(), QStringLiteral("DIOHeaders1"));
}

// next only reports the first free name; it takes nothing, so the test makes the object itself
// when it wants a number held.
void TestCategoryMenus::namerKeepsUpWithEveryChange()
{
    QObject form;
    const auto named = [](QObject *parent, const char *name) {
        auto *object = new QObject(parent);
        object->setObjectName(QLatin1String(name));
        return object;
    };
    auto *settings1 = named(&form, "Settings1");
    named(&form, "settings2");
    auto *box = named(&form, "Box1");
    // Asking again for the same form gives back the same namer.
    MenuItemNamer *namer = MenuItemNamer::of(&form);
    QCOMPARE(MenuItemNamer::of(&form), namer);
    // Several taken after one stem, in any case.
    QCOMPARE(namer->next(QStringLiteral("Settings")), QStringLiteral("Settings3"));
    // A component added anywhere in the form, or renamed, takes its number...
    named(box, "SETTINGS3");
    // The new object is nested in Box1, not a direct child of the form, and still holds 3.
    QCOMPARE(namer->next(QStringLiteral("Settings")), QStringLiteral("Settings4"));
    // ...and one destroyed, renamed or moved out of the form frees it: the smallest is reused.
    delete settings1;
    // Settings1 is gone, so 1 is free again even though 2, 3 and 4 are not.
    QCOMPARE(namer->next(QStringLiteral("Settings")), QStringLiteral("Settings1"));
    settings1 = named(&form, "Settings1");
    auto *moved = form.findChild<QObject *>(QStringLiteral("settings2"));
    moved->setParent(nullptr);
    QCOMPARE(namer->next(QStringLiteral("Settings")), QStringLiteral("Settings2"));
    moved->setParent(box);
    settings1->setObjectName(QStringLiteral("Other"));
    QCOMPARE(namer->next(QStringLiteral("Settings")), QStringLiteral("Settings1"));
    // A name held twice stays taken until both are gone.
    QObject *twice = named(&form, "Settings1");
    named(&form, "settings1");
    delete twice;
    // The lower-case settings1 still holds 1, the moved settings2 holds 2 inside Box1, and
    // SETTINGS3 holds 3, so 4 comes next.
    QCOMPARE(namer->next(QStringLiteral("Settings")), QStringLiteral("Settings4"));
    // The number is the whole run of digits after the stem, written without leading zeros, and
    // a stem may end in a digit itself.
    named(&form, "Jumper21");
    named(&form, "Jumper01");
    // Jumper21 gives the number 21, and Jumper01 gives no number because of its leading zero, so 1
    // is free.
    QCOMPARE(namer->next(QStringLiteral("Jumper")), QStringLiteral("Jumper1"));
    // Under the stem "Jumper2", Jumper21 holds 1, so 2 is the first free number.
    QCOMPARE(namer->next(QStringLiteral("Jumper2")), QStringLiteral("Jumper22"));
    // Under the stem "Jumper0", Jumper01 holds 1, so the answer is Jumper02.
    QCOMPARE(namer->next(QStringLiteral("Jumper0")), QStringLiteral("Jumper02"));
    // The form's own name is not one of its components'.
    form.setObjectName(QStringLiteral("Box2"));
    // Box1 is taken and the form's own name Box2 does not count, so Box2 is offered.
    QCOMPARE(namer->next(QStringLiteral("Box")), QStringLiteral("Box2"));
    delete moved;
    delete box;
    QCOMPARE(namer->next(QStringLiteral("Box")), QStringLiteral("Box1"));
    // Deleting box also removed SETTINGS3; only settings1 is left, so 2 is free.
    QCOMPARE(namer->next(QStringLiteral("Settings")), QStringLiteral("Settings2"));
}

// An empty title adds only the Calibration category, with no item, and the later calls must all
// run without an item to act on.
void TestCategoryMenus::emptyTitleMakesOnlyTheCategory()
{
    BoardForm form;
    auto *untitled = form.addHighlight(QStringLiteral("Untitled"), QString(), htCalibration);
    form.paintBoard();
    QCOMPARE(form.menuCaptions(), QStringList({"&File", "&Calibration", "&Help"}));
    QCOMPARE(form.menu->item(1)->count(), 0);
    // Nothing to check or step to, and nothing breaks.
    untitled->checkMenuItem(true);
    enter(untitled);
    untitled->click();
    pressButton(untitled, "NextButton");
    // With no title to step to, Next leaves the popup open.
    QVERIFY(untitled->popupForm()->isVisible());
}

void TestCategoryMenus::firstMatchingCategoryOnly()
{
    // A category added by hand twice: new items go into the first one only, while the checks
    // find a title in either.
    BoardForm form;
    TMenuItem *first = nullptr;
    // Each category goes in at index 1, so first ends up at index 1, ahead of the one inserted
    // before it.
    for (int i = 0; i < 2; ++i) {
        auto *category = new TMenuItem(&form);
        category->setCaption(Options);
        form.menu->insert(1, category);
        first = category;
    }
    TMenuItem *second = form.menu->item(2);
    auto *handMade = new TMenuItem(&form);
    handMade->setCaption(QStringLiteral("Later"));
    second->add(handMade);
    auto *later = form.addHighlight(QStringLiteral("Later"), QStringLiteral("Later"));
    later->prepareAtFirstPaint();
    // The highlight's item goes into the first matching category, although second already has an
    // item captioned "Later".
    QCOMPARE(first->count(), 1);
    QCOMPARE(second->count(), 1);
    later->checkMenuItem(true);
    // The check also finds the first match, so only the item the highlight added is marked.
    QVERIFY(first->item(0)->isMarked());
    QVERIFY(!handMade->isMarked());

    later->checkMenuItem(false);
    // Once the first category no longer holds "Later", checking finds the hand-made item in the
    // second category.
    first->item(0)->setCaption(QStringLiteral("Renamed"));
    later->checkMenuItem(true);
    QVERIFY(handMade->isMarked());
    const TitleItemPlace place = findTitleItem(form.menu, Options, QStringLiteral("Later"));
    QCOMPARE(place.category, second);
    QCOMPARE(place.item, handMade);
    QCOMPARE(place.index, 0);
}

void TestCategoryMenus::onlyMenuItemsCount()
{
    // Actions a program puts beside the items, captioned as a category or a title, are no
    // items: the highlights add theirs all the same, and the actions stay where they are.
    BoardForm form;
    // A plain QAction with the Options caption is not taken as the Options category, so a
    // TMenuItem category is still added.
    auto *plainCategory = new QAction(Options, &form);
    form.menu->insertAction(form.menu->actions().constFirst(), plainCategory);
    form.addHighlight(QStringLiteral("A"), DIO)->prepareAtFirstPaint();
    QCOMPARE(form.menu->actions().constFirst(), plainCategory);
    QCOMPARE(form.menuCaptions(), QStringList({"&File", "&Options", "&Help"}));
    TMenuItem *options = form.menu->item(1);
    auto *plainTitle = new QAction(QStringLiteral("&Spot"), &form);
    options->subMenu()->insertAction(options->subMenu()->actions().constFirst(), plainTitle);
    form.addHighlight(QStringLiteral("B"), QStringLiteral("&Spot"))->prepareAtFirstPaint();
    QCOMPARE(options->count(), 2);
    QCOMPARE(options->item(1)->caption(), QStringLiteral("&Spot"));
    // The new title item is appended after the existing item, and the plain action stays first.
    QCOMPARE(options->subMenu()->actions(), QList<QAction *>({plainTitle, options->item(0), options->item(1)}));
}

// Hovering alone marks nothing; a click pins the popup and marks and checks the item, and Done
// clears both.
void TestCategoryMenus::itemIsCheckedExactlyWhilePinned()
{
    BoardForm form;
    auto *h = form.addHighlight(QStringLiteral("H"), DIO);
    form.paintBoard();
    TMenuItem *item = form.titleItem(Options, DIO);
    enter(h);
    QVERIFY(!item->isMarked());
    h->click();
    QVERIFY(item->isMarked());
    QVERIFY(item->isChecked());
    pressButton(h, "DoneButton");
    QVERIFY(!item->isMarked());
    QVERIFY(!item->isChecked());
    enter(h);
    QVERIFY(!item->isMarked());
}

void TestCategoryMenus::clickingTheItemClosesAndOpens()
{
    BoardForm form;
    // bound paints first and so owns the title item, while owner is the one the test opens.
    auto *bound = form.addHighlight(QStringLiteral("HeaderHighlight1"), DIO);
    auto *owner = form.addHighlight(QStringLiteral("HeaderHighlight2"), DIO);
    form.paintBoard();
    // The popup belongs to another member than the one the item is bound to.
    enter(owner);
    owner->click();
    TMenuItem *item = form.titleItem(Options, DIO);
    QVERIFY(item->isMarked());

    // A trigger while the popup is pinned hides it, unmarks the item and clears the hover of every
    // member of the group.
    item->trigger();
    QVERIFY(owner->popupForm()->isHidden());
    QVERIFY(!item->isMarked());
    QVERIFY(!bound->isHovered() && !owner->isHovered());

    // A second trigger reopens the popup that already exists, owner's, rather than making one for
    // the bound highlight.
    item->trigger();
    QVERIFY(openAndPinned(owner));
    QVERIFY(bound->popupForm() == nullptr);
    QVERIFY(item->isMarked());
    QVERIFY(bound->isHovered() && owner->isHovered());
}

// Three titles are indexed 0 to 2, so Previous from 0 goes to 2 and Next from 2 goes to 0.
void TestCategoryMenus::previousAndNextWrapAround_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("target");
    QTest::newRow("Previous from the first") << 0 << QByteArray("PreviousButton") << 2;
    QTest::newRow("Next from the first") << 0 << QByteArray("NextButton") << 1;
    QTest::newRow("Previous from the middle") << 1 << QByteArray("PreviousButton") << 0;
    QTest::newRow("Next from the last") << 2 << QByteArray("NextButton") << 0;
}

void TestCategoryMenus::previousAndNextWrapAround()
{
    QFETCH(int, start);
    QFETCH(QByteArray, button);
    QFETCH(int, target);
    BoardForm form;
    QList<TBoardHighlight *> spots;
    for (const char *title : {"&Alpha", "&Beta", "&Gamma"})
        spots << form.addHighlight(QString::fromLatin1(title).mid(1), QString::fromLatin1(title));
    // A highlight of another category between them is no step.
    form.addHighlight(QStringLiteral("Jumper"), QStringLiteral("&Jumper"), htSettings)->stackUnder(spots[1]);
    form.paintBoard();
    form.titleItem(Options, spots[start]->title())->trigger();
    QVERIFY(openAndPinned(spots[start]));

    pressButton(spots[start], button.constData());
    QVERIFY(spots[start]->popupForm()->isHidden());
    QVERIFY(!form.titleItem(Options, spots[start]->title())->isMarked());
    QVERIFY(openAndPinned(spots[target]));
    QVERIFY(form.titleItem(Options, spots[target]->title())->isMarked());
    // The start popup is hidden, not destroyed, so a step to another title leaves two popup
    // windows.
    QCOMPARE(popupWindows().size(), start == target ? 1 : 2);
}

void TestCategoryMenus::singleItemClosesAndReopens_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("Previous") << QByteArray("PreviousButton");
    QTest::newRow("Next") << QByteArray("NextButton");
}

// With one title, Previous and Next both close the popup and reopen it pinned, with exactly one
// Close in between.
void TestCategoryMenus::singleItemClosesAndReopens()
{
    QFETCH(QByteArray, button);
    BoardForm form;
    auto *only = form.addHighlight(QStringLiteral("Only"), DIO);
    form.paintBoard();
    enter(only);
    CloseCounter counter;
    only->popupForm()->installEventFilter(&counter);
    // The popup is open from hovering but not yet pinned.
    QVERIFY(!only->isPinned());
    pressButton(only, button.constData());
    QCOMPARE(counter.closes, 1);
    QVERIFY(openAndPinned(only));
    QVERIFY(form.titleItem(Options, DIO)->isMarked());
}

// Beta's popup is already open and pinned, so Next from Alpha hides Alpha's popup and keeps Beta's
// without a single Close.
void TestCategoryMenus::stepToAnOpenPinnedPopupKeepsIt()
{
    BoardForm form;
    auto *alpha = form.addHighlight(QStringLiteral("Alpha"), QStringLiteral("&Alpha"));
    auto *beta = form.addHighlight(QStringLiteral("Beta"), QStringLiteral("&Beta"));
    form.paintBoard();
    form.titleItem(Options, QStringLiteral("&Beta"))->trigger();
    form.titleItem(Options, QStringLiteral("&Alpha"))->trigger();
    QVERIFY(openAndPinned(alpha) && openAndPinned(beta));
    CloseCounter counter;
    beta->popupForm()->installEventFilter(&counter);

    pressButton(alpha, "NextButton");
    QVERIFY(alpha->popupForm()->isHidden());
    QVERIFY(openAndPinned(beta));
    QCOMPARE(counter.closes, 0);
    QVERIFY(beta->isHovered());
    QVERIFY(form.titleItem(Options, QStringLiteral("&Beta"))->isMarked());
}

QTEST_MAIN(TestCategoryMenus)
#include "tst_categorymenus.moc"
