/*
 * Tests how highlights on one board form a group. It covers which highlights link, how enter and
 * leave notifications are passed on to every member, and how the group's single popup opens, is
 * pinned by the pointer or by a click, and closes. It also covers how activation restacks the
 * members, and how the RadioPanel property is refused, shared or offered to linked members while
 * designing. HeaderBoard builds three linked highlights. MessageLog records the tk::MessageEvent
 * notifications that reach watched controls and can act in the middle of a walk.
 * ScriptedMessageBoxes, or a replaced message-box handler, answers the questions asked and records
 * them. The pointer position is set through m_platform.
 */
#include "setupctrls/popupform.h"
#include "tests/testsupport/boardform.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/componentstate.h"
#include "toolkit/message.h"

#include <QApplication>
#include <QWindow>
#include <QTest>

#include <functional>

// Classes that only inherit: the kit recognises its own classes by their exact names.
class DerivedHighlight : public TBoardHighlight
{
    Q_OBJECT
public:
    using TBoardHighlight::TBoardHighlight;
};

// Highlights on a board of this subclass never link, as linkingRule and
// derivedBoardKeepsEverythingToTheHighlight show.
class DerivedBoardImage : public TBoardImage
{
    Q_OBJECT
public:
    using TBoardImage::TBoardImage;
};

namespace {

// The title shared by the header highlights; the exact text, '&' included, decides linking.
const QString DIO = QStringLiteral("&DIO Headers");

// Records the enter and leave notifications that reach the watched highlights, and lets a
// test act while a walk is going on.
class MessageLog : public QObject
{
public:
    // Called with each receiver of a passed-on notification, inside the walk and before the
    // highlight handles it, since event filters run first.
    std::function<void(QWidget *receiver)> onPassedOn;

    // The log becomes each control's event filter, so it must stay alive as long as they get
    // events.
    void watch(std::initializer_list<QWidget *> controls)
    {
        for (QWidget *control : controls)
            control->installEventFilter(this);
    }
    // Names of the receivers of msg with that WParam, in the order they got it.
    QStringList receivers(quint32 msg, quintptr wParam) const
    {
        QStringList names;
        for (const auto &entry : m_received) {
            if (entry.msg == msg && entry.wParam == wParam)
                names << entry.name;
        }
        return names;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only toolkit messages are recorded. In the walk test, wParam 1 marks copies passed on by
        // a group walk and 0 the notification the entered highlight got itself.
        if (event->type() == tk::MessageEvent::eventType()) {
            const tk::Message &message = static_cast<tk::MessageEvent *>(event)->message();
            m_received.append({watched->objectName(), message.msg, message.wParam});
            if (message.wParam == 1 && onPassedOn)
                onPassedOn(static_cast<QWidget *>(watched));
        }
        // Returning false lets every event go on to the highlight, so watching changes nothing.
        return false;
    }

private:
    // One received message: the receiver's object name and the message's msg and wParam.
    struct Entry
    {
        QString name;
        quint32 msg;
        quintptr wParam;
    };
    QList<Entry> m_received;
};

// The widget children of the board, in child order, by name.
QStringList childOrder(const QWidget *board)
{
    // raise and stackUnder reorder a parent's children, so this list is the stacking order from
    // bottom to top.
    QStringList names;
    for (const QObject *child : board->children()) {
        if (child->isWidgetType())
            names << child->objectName();
    }
    return names;
}

// This program's three header highlights on one board, sharing nothing else.
struct HeaderBoard
{
    BoardForm form;
    // Same title and same type on one board, so the three link; their rectangles do not overlap.
    TBoardHighlight *h1 = form.addHighlight(QStringLiteral("HeaderHighlight1"), DIO, htOptions, {10, 10, 25, 217});
    TBoardHighlight *h2 = form.addHighlight(QStringLiteral("HeaderHighlight2"), DIO, htOptions, {60, 10, 33, 225});
    TBoardHighlight *h3 = form.addHighlight(QStringLiteral("HeaderHighlight3"), DIO, htOptions, {110, 10, 33, 225});

    QList<TBoardHighlight *> group() const { return {h1, h2, h3}; }
    // True only when every member's hover state equals hovered.
    bool allHovered(bool hovered) const
    {
        for (auto *h : group()) {
            if (h->isHovered() != hovered)
                return false;
        }
        return true;
    }
    bool anyActiveLook() const { return h1->isActiveLook() || h2->isActiveLook() || h3->isActiveLook(); }
    // The group's entry under the &Options menu, which is marked while the popup is pinned.
    TMenuItem *item() const { return form.titleItem(QStringLiteral("&Options"), DIO); }
};

} // namespace

class TestHighlightGroup : public QObject
{
    Q_OBJECT

private slots:
    void linkingRule_data();
    void linkingRule();
    void derivedHighlightIsNeverReached();
    void derivedBoardKeepsEverythingToTheHighlight();
    void walksReachEachLinkedHighlightOnce_data();
    void walksReachEachLinkedHighlightOnce();
    void enterLightsGroupAndLeaveOutsideCloses();
    void leaveClosesOrPinsByPointer_data();
    void leaveClosesOrPinsByPointer();
    void clickPinsAndFocusesThePopup();
    void setActiveBringsTheGroupToTheFront();
    void withoutPopupTheLitLookStaysUntilAGroupPopupCloses();
    void radioPanelOfAnotherGroupIsRefused_data();
    void radioPanelOfAnotherGroupIsRefused();
    void radioPanelSynchronisesLinkedHighlightsWhenDesigned();
    void radioPanelAsksNothing_data();
    void radioPanelAsksNothing();
    void radioPanelNilIsAlwaysAccepted_data();
    void radioPanelNilIsAlwaysAccepted();
    void radioPanelQuestionsSurviveAHighlightGoingAway();
    void radioPanelGivenUpIsFreeAgain();
    void pointerMovesDriveTheGroup();

private:
    FakePlatform m_platform;
};

void TestHighlightGroup::linkingRule_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("linked");
    QTest::newRow("same title and type") << DIO << int(htOptions) << "same board" << true;
    // The '&' is part of the compared title, so leaving it out breaks the link.
    QTest::newRow("title without '&'") << QStringLiteral("DIO Headers") << int(htOptions) << "same board" << false;
    // Titles are compared case-sensitively.
    QTest::newRow("title in other case") << QStringLiteral("&dio headers") << int(htOptions) << "same board" << false;
    QTest::newRow("other type") << DIO << int(htSettings) << "same board" << false;
    // A highlight on a different board image never links, even with the same title and type.
    QTest::newRow("other board image") << DIO << int(htOptions) << "other board" << false;
    QTest::newRow("both on a derived board") << DIO << int(htOptions) << "derived board" << false;
}

void TestHighlightGroup::linkingRule()
{
    QFETCH(QString, title);
    QFETCH(int, type);
    QFETCH(QString, place);
    QFETCH(bool, linked);
    BoardForm form;
    QWidget *hostBoard = form.board;
    QWidget *partnerBoard = form.board;
    if (place == "other board") {
        partnerBoard = new TBoardImage(&form);
    } else if (place == "derived board") {
        // Both highlights go onto the derived board, which still leaves them unlinked.
        hostBoard = partnerBoard = new DerivedBoardImage(&form);
    }
    auto *host = new TBoardHighlight(hostBoard);
    host->setTitle(DIO);
    host->setHighlightType(htOptions);
    auto *partner = new TBoardHighlight(partnerBoard);
    partner->setTitle(title);
    partner->setHighlightType(THighlightType(type));
    // With popups off, an enter only changes hover state.
    for (auto *h : {host, partner})
        h->setCreatePopup(false);

    enter(host);
    QVERIFY(host->isHovered());
    QCOMPARE(partner->isHovered(), linked);
    // Linking comes out the same in both directions, in every row.
    QCOMPARE(host->isLinkedWith(partner), linked);
    QCOMPARE(partner->isLinkedWith(host), linked);
}

void TestHighlightGroup::derivedHighlightIsNeverReached()
{
    BoardForm form;
    auto *plain = form.addHighlight(QStringLiteral("Plain"), DIO);
    auto *derived = new DerivedHighlight(form.board);
    derived->setObjectName(QStringLiteral("Derived"));
    derived->setTitle(DIO);
    derived->setHighlightType(htOptions);
    for (auto *h : {plain, static_cast<TBoardHighlight *>(derived)})
        h->setCreatePopup(false);
    MessageLog log;
    log.watch({plain, derived});

    enter(plain);
    // The plain highlight's walk skips the derived one even though title and type match.
    QVERIFY(!derived->isHovered());
    // The derived one's own walk passes the enter on to the plain one, never to itself.
    plain->clearHover();
    enter(derived);
    // One copy comes from the plain highlight's own walk, which also reaches the highlight that
    // started it, and one from the derived highlight's walk.
    QCOMPARE(log.receivers(tk::CM_MOUSEENTER, 1), QStringList({"Plain", "Plain"}));
    leave(derived);
    // Only the derived highlight's walk ran for the leave, and it reached the plain one once.
    QCOMPARE(log.receivers(tk::CM_MOUSELEAVE, 1), QStringList({"Plain"}));
}

void TestHighlightGroup::derivedBoardKeepsEverythingToTheHighlight()
{
    // On a board of a derived class the group is the highlight alone: nothing is passed on,
    // and pinning and closing reach only the highlight itself.
    BoardForm form;
    auto *board = new DerivedBoardImage(&form);
    // The board has the form's menu, so the missing Options entry checked at the end comes from
    // the board's class.
    board->setMenu(form.menu);
    auto *owner = new TBoardHighlight(board);
    owner->setTitle(DIO);
    // The twin has the same title on the same board, but because the board is derived it is no
    // group member.
    auto *twin = new TBoardHighlight(board);
    twin->setTitle(DIO);
    twin->setCreatePopup(false);
    QImage target(form.size(), QImage::Format_RGB32);
    // Painting the board readies the highlights; the owner must be prepared before it can open a
    // popup.
    form.render(&target);
    QVERIFY(owner->isPrepared());
    // The twin is entered first and stays hovered, since nothing of the owner's reaches it.
    enter(twin);
    enter(owner);
    TPopupForm *popup = owner->popupForm();
    QVERIFY(popup && popup->isVisible());
    owner->click();
    QVERIFY(owner->isPinned());
    // Pinning does not spread to the twin.
    QVERIFY(!twin->isPinned());
    popup->close();
    QVERIFY(!owner->isHovered());
    // Closing the owner's popup unhovers the owner alone.
    QVERIFY(twin->isHovered());
    QVERIFY(owner->boardMenu() == nullptr);
    // No &Options menu is added for a highlight on a derived board.
    QCOMPARE(form.menuCaptions(), QStringList({"&File", "&Help"}));
}

void TestHighlightGroup::walksReachEachLinkedHighlightOnce_data()
{
    QTest::addColumn<bool>("destroyOne");
    QTest::addColumn<QStringList>("reached");
    QTest::newRow("each raised on receipt") << false
                                           << QStringList({"HeaderHighlight1", "HeaderHighlight2", "HeaderHighlight3"});
    QTest::newRow("third destroyed on the way") << true << QStringList({"HeaderHighlight1", "HeaderHighlight2"});
}

void TestHighlightGroup::walksReachEachLinkedHighlightOnce()
{
    QFETCH(bool, destroyOne);
    QFETCH(QStringList, reached);
    HeaderBoard b;
    auto *other = b.form.addHighlight(QStringLiteral("Other"), QStringLiteral("Other"));
    // The unrelated highlight sits between h1 and h2 in child order, so a walk has to pass over
    // it.
    other->stackUnder(b.h2); // between the group's members
    for (auto *h : b.group())
        h->setCreatePopup(false);
    MessageLog log;
    log.watch({b.h1, b.h2, b.h3, other});
    // The QPointer turns null once h3 is deleted, so a later delete of third.data() deletes
    // nothing.
    QPointer<TBoardHighlight> third = b.h3;
    // Each member that gets the passed-on notification jumps to the end of the child order, as
    // activation of a popup would make it do; a walk by index would skip or repeat members.
    log.onPassedOn = [&](QWidget *receiver) {
        receiver->raise();
        if (destroyOne && receiver == b.h2)
            delete third.data();
    };

    // Entering h1 raises h1 first, so the order becomes Other, h2, h3, h1; a walk by index would
    // then reach h1 twice. In the destroy row, h3 disappears while h2 is receiving.
    enter(b.h1);
    QCOMPARE(log.receivers(tk::CM_MOUSEENTER, 1), reached);
    leave(b.h1);
    // The leave reaches the same members in the same order; in the destroy row h3 is already gone.
    QCOMPARE(log.receivers(tk::CM_MOUSELEAVE, 1), reached);
    QVERIFY(!other->isHovered());
    // Only h1 got the direct notification; the others got only passed-on copies.
    QCOMPARE(log.receivers(tk::CM_MOUSEENTER, 0), QStringList({"HeaderHighlight1"}));
}

void TestHighlightGroup::enterLightsGroupAndLeaveOutsideCloses()
{
    HeaderBoard b;
    // The board is painted before the enter, as in every test here that expects a popup.
    b.form.paintBoard();
    enter(b.h2);
    QVERIFY(b.allHovered(true));
    TPopupForm *popup = b.h2->popupForm();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    // The popup's title is the highlight's title with the '&' removed.
    QCOMPARE(popup->windowTitle(), QStringLiteral("DIO Headers"));
    QCOMPARE(popupWindows().size(), 1);
    // Only the member that was entered owns the popup.
    QVERIFY(b.h1->popupForm() == nullptr && b.h3->popupForm() == nullptr);
    // Showing the popup activates it: the group turns hot.
    QTRY_VERIFY(b.h1->isActiveLook() && b.h2->isActiveLook() && b.h3->isActiveLook());
    // An active look shows the hot bitmap on every member.
    QCOMPARE(&b.h3->currentLook(), &b.h3->hotBitmap());

    // A point 50 pixels beyond the popup's bottom-right corner is outside it, so the leave closes
    // instead of pinning.
    m_platform.setCursor(popup->outerRect().bottomRight() + QPoint(50, 50));
    leave(b.h2);
    QVERIFY(popup->isHidden());
    QVERIFY(b.allHovered(false));
    QTRY_VERIFY(!b.anyActiveLook());
    // Once inactive, each member is back on its idle bitmap.
    QCOMPARE(&b.h1->currentLook(), &b.h1->idleBitmap());
}

void TestHighlightGroup::leaveClosesOrPinsByPointer_data()
{
    // leaver indexes group(): 0 is h1, 1 is h2 (the popup's owner), 2 is h3.
    QTest::addColumn<int>("leaver");
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<bool>("pinned");
    QTest::newRow("owner, into the popup") << 1 << "centre" << true;
    QTest::newRow("other member, into the popup") << 0 << "centre" << true;
    QTest::newRow("owner, popup's top-left corner") << 1 << "top left" << true;
    // QRect::bottomRight is at left + width - 1, the last pixel inside, so this point still pins.
    QTest::newRow("owner, popup's last pixel") << 1 << "bottom right" << true;
    // left + width is one past the right edge, so this point is outside.
    QTest::newRow("owner, just right of the popup") << 1 << "right" << false;
    QTest::newRow("owner, just below the popup") << 1 << "below" << false;
    QTest::newRow("other member, away") << 2 << "away" << false;
}

void TestHighlightGroup::leaveClosesOrPinsByPointer()
{
    QFETCH(int, leaver);
    QFETCH(QString, pointer);
    QFETCH(bool, pinned);
    HeaderBoard b;
    b.form.paintBoard();
    enter(b.h2);
    TPopupForm *popup = b.h2->popupForm();
    QVERIFY(popup);
    const QRect outer = popup->outerRect();
    const QMap<QString, QPoint> places = {
        {"centre", outer.center()},
        {"top left", outer.topLeft()},
        {"bottom right", outer.bottomRight()},
        {"right", QPoint(outer.left() + outer.width(), outer.top())},
        {"below", QPoint(outer.left(), outer.top() + outer.height())},
        {"away", QPoint(0, 0)},
    };
    m_platform.setCursor(places.value(pointer));

    leave(b.group().at(leaver));
    QCOMPARE(popup->isVisible(), pinned);
    // A pin by pointer sets autoClose, so it ends when the pointer leaves the popup. A click pin
    // leaves autoClose off, as clickPinsAndFocusesThePopup shows.
    QCOMPARE(popup->autoClose(), pinned);
    QCOMPARE(b.h2->isPinned(), pinned);
    QCOMPARE(b.item()->isMarked(), pinned);
    QVERIFY(b.allHovered(pinned));
    if (!pinned)
        return;
    // A pinned popup becomes the active window.
    QTRY_COMPARE(QApplication::activeWindow(), popup);

    // Moving about inside the popup (between its controls) keeps it.
    m_platform.setCursor(outer.topLeft() + QPoint(3, 3));
    leavePopup(popup);
    QVERIFY(popup->isVisible());
    // Leaving a member again does nothing now.
    m_platform.setCursor(QPoint(0, 0));
    // While the popup is pinned, leaving a member is ignored.
    leave(b.h1);
    QVERIFY(popup->isVisible());
    // Out of the popup window: it closes, and the group goes back to idle.
    leavePopup(popup);
    QVERIFY(popup->isHidden());
    QVERIFY(!popup->autoClose());
    QVERIFY(!b.item()->isMarked());
    QVERIFY(b.allHovered(false));
    QTRY_VERIFY(!b.anyActiveLook());
}

void TestHighlightGroup::clickPinsAndFocusesThePopup()
{
    HeaderBoard b;
    b.form.paintBoard();
    // Starts true so that the check below fails if the handler never ran.
    bool pinnedWhenOnClickRan = true;
    b.h1->setProperty("OnClick", QVariant::fromValue(tk::NotifyEvent([&](QObject *) {
                          pinnedWhenOnClickRan = b.h2->isPinned();
                      })));
    enter(b.h2);
    TPopupForm *popup = b.h2->popupForm();
    QVERIFY(popup);
    // A completed left click on a member that does not own the popup, in a corner of its
    // rectangle, outside the ellipse it shows.
    QTest::mouseClick(b.h1, Qt::LeftButton, {}, QPoint(2, 3));
    // The OnClick handler ran before the pin took effect.
    QVERIFY(!pinnedWhenOnClickRan);
    QVERIFY(b.h2->isPinned());
    // A click pin is not auto-closing, unlike a pin by pointer.
    QVERIFY(!popup->autoClose());
    QVERIFY(b.item()->isMarked());
    QTRY_COMPARE(QApplication::activeWindow(), popup);

    // Pinned: leaving the members or the popup no longer closes it.
    m_platform.setCursor(QPoint(0, 0));
    leave(b.h1);
    leave(b.h2);
    leavePopup(popup);
    QVERIFY(popup->isVisible());
    QVERIFY(b.allHovered(true));

    // A press that ends outside the highlight is no click.
    popup->close();
    enter(b.h2);
    QVERIFY(!b.h2->isPinned());
    // The press is inside h1 at 12,100, but the release at 100,5 lies beyond h1's 25-pixel width.
    QTest::mousePress(b.h1, Qt::LeftButton, {}, QPoint(12, 100));
    QTest::mouseRelease(b.h1, Qt::LeftButton, {}, QPoint(100, 5));
    QVERIFY(!b.h2->isPinned());
}

void TestHighlightGroup::setActiveBringsTheGroupToTheFront()
{
    HeaderBoard b;
    auto *x = b.form.addHighlight(QStringLiteral("X"), QStringLiteral("X"));
    auto *y = b.form.addHighlight(QStringLiteral("Y"), DIO, htSettings);
    x->stackUnder(b.h1);
    y->stackUnder(b.h3);
    // X lies below h1, and Y (same title, other type) lies between h2 and h3.
    QCOMPARE(childOrder(b.form.board),
             QStringList({"X", "HeaderHighlight1", "HeaderHighlight2", "Y", "HeaderHighlight3"}));

    b.h2->setActive(true);
    // The activated member goes to the top, then the other members are raised above it in their
    // earlier order. X and Y keep their places.
    QCOMPARE(childOrder(b.form.board),
             QStringList({"X", "Y", "HeaderHighlight2", "HeaderHighlight1", "HeaderHighlight3"}));
    QVERIFY(b.h1->isActiveLook() && b.h2->isActiveLook() && b.h3->isActiveLook());
    QVERIFY(!x->isActiveLook() && !y->isActiveLook());

    // Deactivating restacks as well: h3 first, then h2 and h1 in the order they had. Every look
    // turns inactive.
    b.h3->setActive(false);
    QCOMPARE(childOrder(b.form.board),
             QStringList({"X", "Y", "HeaderHighlight3", "HeaderHighlight2", "HeaderHighlight1"}));
    QVERIFY(!b.anyActiveLook());
}

void TestHighlightGroup::withoutPopupTheLitLookStaysUntilAGroupPopupCloses()
{
    HeaderBoard b;
    b.h1->setCreatePopup(false);
    b.h2->setCreatePopup(false);
    // Retitled, h3 leaves the group, and h1 and h2 open no popup.
    b.h3->setTitle(QStringLiteral("Elsewhere"));
    b.form.paintBoard();
    enter(b.h1);
    leave(b.h1);
    QVERIFY(b.h1->isHovered() && b.h2->isHovered());
    // With no popup whose closing ends it, a leave keeps both members hovered and lit.
    QCOMPARE(&b.h2->currentLook(), &b.h2->litBitmap());
    enter(b.h2);
    leave(b.h2);
    QVERIFY(b.h1->isHovered() && b.h2->isHovered());

    // A member that can open a popup joins the group; its popup's close ends the lit look.
    b.h3->setTitle(DIO);
    enter(b.h3);
    QVERIFY(b.h3->popupForm());
    leave(b.h3);
    // h3's popup closes on the leave, and that close unhovers every member, the popup-less ones
    // included.
    QVERIFY(b.h3->popupForm()->isHidden());
    QVERIFY(b.allHovered(false));
}

void TestHighlightGroup::radioPanelOfAnotherGroupIsRefused_data()
{
    // The error speaks when the board is being designed, whatever the highlight's own state.
    QTest::addColumn<bool>("boardDesigned");
    QTest::addColumn<bool>("highlightDesigned");
    QTest::newRow("designed") << true << true;
    QTest::newRow("board designed") << true << false;
    QTest::newRow("highlight designed") << false << true;
    QTest::newRow("run time") << false << false;
}

void TestHighlightGroup::radioPanelOfAnotherGroupIsRefused()
{
    QFETCH(bool, boardDesigned);
    QFETCH(bool, highlightDesigned);
    HeaderBoard b;
    TRadioPanel *mine = b.form.addPanel(QStringLiteral("infoPanel"));
    TRadioPanel *taken = b.form.addPanel(QStringLiteral("otherPanel"));
    // The group's first member holds mine.
    b.h1->setRadioPanel(mine);
    // SameTitle differs in type and SameType in title, so neither is in h1's group; both then hold
    // taken.
    auto *sameTitle = b.form.addHighlight(QStringLiteral("SameTitle"), DIO, htCalibration);
    auto *sameType = b.form.addHighlight(QStringLiteral("SameType"), QStringLiteral("Other"), htOptions);
    sameTitle->setRadioPanel(taken);
    sameType->assignRadioPanel(taken);
    tk::setDesigning(b.form.board, boardDesigned);
    for (auto *h : b.group())
        tk::setDesigning(h, highlightDesigned);

    ScriptedMessageBoxes boxes;
    b.h1->setRadioPanel(taken);
    // The refusal holds in every row; only whether a box speaks depends on designing.
    QCOMPARE(b.h1->radioPanel(), mine);
    if (boardDesigned) {
        // The first highlight in child order that holds the panel is named.
        QCOMPARE(boxes.shown().size(), 1);
        // SameTitle was added before SameType, so it comes first in child order.
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("otherPanel has already been assigned to SameTitle."));
        QCOMPARE(boxes.shown()[0].flags & tk::MB_TYPEMASK, tk::MB_OK);
    } else {
        QVERIFY(boxes.shown().isEmpty());
    }
    // Within its own group a panel may be shared.
    b.h2->setRadioPanel(mine);
    QCOMPARE(b.h2->radioPanel(), mine);
}

void TestHighlightGroup::radioPanelSynchronisesLinkedHighlightsWhenDesigned()
{
    HeaderBoard b;
    TRadioPanel *old = b.form.addPanel(QStringLiteral("oldPanel"));
    TRadioPanel *fresh = b.form.addPanel(QStringLiteral("newPanel"));
    for (auto *h : b.group())
        h->assignRadioPanel(old);
    // Not asked about: one that already has the panel, another group, a derived class.
    auto *holder = b.form.addHighlight(QStringLiteral("Holder"), DIO);
    holder->assignRadioPanel(fresh);
    // Holder is linked and sits between h1 and h2, but it already holds fresh, so it is not asked.
    holder->stackUnder(b.h2);
    auto *stranger = b.form.addHighlight(QStringLiteral("Stranger"), QStringLiteral("Other"));
    stranger->assignRadioPanel(old);
    auto *derived = new DerivedHighlight(b.form.board);
    derived->setTitle(DIO);
    derived->setHighlightType(htOptions);
    tk::setDesigning(b.form.board, true);
    tk::setDesigning(b.h1, true);

    // Answers in order: yes to the first question, no to the second.
    ScriptedMessageBoxes boxes({tk::IDYES, tk::IDNO});
    b.h1->setRadioPanel(fresh);
    QCOMPARE(b.h1->radioPanel(), fresh);
    QCOMPARE(boxes.shown().size(), 2);
    QCOMPARE(boxes.shown()[0].text, QStringLiteral("HeaderHighlight1's RadioPanel property changed. "
                                                   "Synchronize linked component HeaderHighlight2?"));
    QCOMPARE(boxes.shown()[1].text, QStringLiteral("HeaderHighlight1's RadioPanel property changed. "
                                                   "Synchronize linked component HeaderHighlight3?"));
    QCOMPARE(boxes.shown()[0].flags & tk::MB_TYPEMASK, tk::MB_YESNO);
    QCOMPARE(b.h2->radioPanel(), fresh);
    // h3 was answered no and keeps the old panel, as does the stranger, which was never asked.
    QCOMPARE(b.h3->radioPanel(), old);
    QCOMPARE(stranger->radioPanel(), old);
    // The derived highlight is never assigned.
    QVERIFY(derived->radioPanel() == nullptr);
}

void TestHighlightGroup::radioPanelAsksNothing_data()
{
    // Questions come only from a highlight that is itself being designed and not loaded.
    QTest::addColumn<bool>("boardDesigned");
    QTest::addColumn<bool>("highlightDesigned");
    QTest::addColumn<bool>("loading");
    QTest::newRow("run time") << false << false << false;
    QTest::newRow("only the board designed") << true << false << false;
    QTest::newRow("designed, while loading") << true << true << true;
}

void TestHighlightGroup::radioPanelAsksNothing()
{
    QFETCH(bool, boardDesigned);
    QFETCH(bool, highlightDesigned);
    QFETCH(bool, loading);
    HeaderBoard b;
    TRadioPanel *panel = b.form.addPanel(QStringLiteral("infoPanel"));
    tk::setDesigning(b.form.board, boardDesigned);
    tk::setDesigning(b.h1, highlightDesigned);
    // Loading while designed still asks nothing.
    tk::setLoading(b.h1, loading);
    ScriptedMessageBoxes boxes;
    b.h1->setRadioPanel(panel);
    QCOMPARE(b.h1->radioPanel(), panel);
    // With no question asked, the other members stay without a panel.
    QVERIFY(b.h2->radioPanel() == nullptr && b.h3->radioPanel() == nullptr);
    QVERIFY(boxes.shown().isEmpty());
}

void TestHighlightGroup::radioPanelNilIsAlwaysAccepted_data()
{
    QTest::addColumn<bool>("designing");
    QTest::newRow("designed") << true;
    QTest::newRow("run time") << false;
}

void TestHighlightGroup::radioPanelNilIsAlwaysAccepted()
{
    QFETCH(bool, designing);
    HeaderBoard b;
    TRadioPanel *panel = b.form.addPanel(QStringLiteral("infoPanel"));
    for (auto *h : b.group())
        h->assignRadioPanel(panel);
    auto *stranger = b.form.addHighlight(QStringLiteral("Stranger"), QStringLiteral("Other"));
    // A stranger that holds no panel does not block setting none.
    stranger->assignRadioPanel(nullptr);
    tk::setDesigning(b.form.board, designing);
    tk::setDesigning(b.h1, designing);
    ScriptedMessageBoxes boxes;
    b.h1->setRadioPanel(nullptr);
    QVERIFY(b.h1->radioPanel() == nullptr);
    // Clearing asks nothing, so the other members keep the panel.
    QCOMPARE(b.h2->radioPanel(), panel);
    QVERIFY(boxes.shown().isEmpty());
}

void TestHighlightGroup::radioPanelQuestionsSurviveAHighlightGoingAway()
{
    HeaderBoard b;
    TRadioPanel *panel = b.form.addPanel(QStringLiteral("infoPanel"));
    tk::setDesigning(b.form.board, true);
    tk::setDesigning(b.h1, true);
    QPointer<TBoardHighlight> third = b.h3;
    QStringList asked;
    // During the first question the handler deletes h3 and answers yes.
    const auto previous = tk::setMessageBoxHandler([&](const QString &text, const QString &, unsigned) {
        asked << text;
        delete third.data();
        return tk::IDYES;
    });
    b.h1->setRadioPanel(panel);
    // The earlier handler is restored so later code gets the usual boxes.
    tk::setMessageBoxHandler(previous);
    // With h3 gone, no second question is asked.
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].endsWith(QStringLiteral("HeaderHighlight2?")));
    QCOMPARE(b.h2->radioPanel(), panel);
}

void TestHighlightGroup::pointerMovesDriveTheGroup()
{
    HeaderBoard b;
    b.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.form));
    QWindow *window = b.form.windowHandle();
    // The corner of a header's rectangle, outside the ellipse it shows, is on the highlight.
    QTest::mouseMove(window, b.h1->mapTo(&b.form, QPoint(2, 3)));
    QTRY_VERIFY(b.allHovered(true));
    TPopupForm *popup = b.h1->popupForm();
    QVERIFY(popup && popup->isVisible());
    // The pointer hover has lit the group, so its menu entry exists.
    QVERIFY(b.item());
    // Over to the ellipse and on to the opposite corner: still on it, the popup stays.
    QTest::mouseMove(window, b.h1->mapTo(&b.form, QPoint(12, 100)));
    QTest::mouseMove(window, b.h1->mapTo(&b.form, QPoint(b.h1->width() - 2, b.h1->height() - 2)));
    QVERIFY(popup->isVisible());
    QVERIFY(b.allHovered(true));

    // With the pointer far from the popup, leaving the highlight closes it.
    m_platform.setCursor(QPoint(-100, -100));
    // Board point 400,300 lies clear of every header rectangle, whose x runs from 10 to 143.
    QTest::mouseMove(window, b.form.board->mapTo(&b.form, QPoint(400, 300)));
    QTRY_VERIFY(popup->isHidden());
    QVERIFY(b.allHovered(false));
}

void TestHighlightGroup::radioPanelGivenUpIsFreeAgain()
{
    HeaderBoard b;
    TRadioPanel *panel = b.form.addPanel(QStringLiteral("infoPanel"));
    TRadioPanel *other = b.form.addPanel(QStringLiteral("otherPanel"));
    // Different titles put each highlight in a group of its own.
    auto *first = b.form.addHighlight(QStringLiteral("First"), QStringLiteral("First"));
    auto *second = b.form.addHighlight(QStringLiteral("Second"), QStringLiteral("Second"));
    auto *third = b.form.addHighlight(QStringLiteral("Third"), QStringLiteral("Third"));
    first->setRadioPanel(panel);
    second->setRadioPanel(panel);
    // Another group holds the panel, so the request is refused, silently since nothing is being
    // designed.
    QCOMPARE(second->radioPanel(), nullptr);

    // Its holder took another panel: another group may have it.
    first->setRadioPanel(other);
    second->setRadioPanel(panel);
    QCOMPARE(second->radioPanel(), panel);
    // Now that group holds it against the first.
    first->setRadioPanel(panel);
    // The panel now belongs to second, so first is refused and keeps other.
    QCOMPARE(first->radioPanel(), other);

    // Its holder went away, or gave it up for none: free again.
    delete second;
    third->setRadioPanel(panel);
    QCOMPARE(third->radioPanel(), panel);
    third->setRadioPanel(nullptr);
    first->setRadioPanel(panel);
    QCOMPARE(first->radioPanel(), panel);
}

QTEST_MAIN(TestHighlightGroup)
#include "tst_highlightgroup.moc"
