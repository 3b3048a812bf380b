// A long random walk through the real main forms of every card program: the pointer entering
// and leaving highlights and popups (also across their frames), clicks and double clicks, menu
// items, Previous, Next, Done, the close box, the keyboard (Return and Space on a highlight,
// Escape in a popup), other windows becoming active, the guided tour and the help window. After
// every step the board must still make sense. Each program walks from three fixed seeds. A
// failure names the seed and the step, so it can be replayed: UIWALK_SEED=<seed>
// UIWALK_STEPS=<n>.

#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/helpform.h"
#include "setupctrls/popupform.h"
#include "setupctrls/radiopanel.h"
#include "setupctrls/setupform.h"
#include "setupctrls/setupsupporter.h"
#include "tests/testsupport/boardform.h"
#include "tests/testsupport/cardprograms.h"
#include "tests/testsupport/patience.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/application.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"
#include "toolkit/message.h"

#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QRandomGenerator>
#include <QTest>

#include <map>
#include <memory>

namespace {

// Where the pointer is, as the walk moves it.
enum class Place { Away, OnHighlight, InPopup, OnPopupFrame };

// Drives one shown main form through random steps and checks the board after each. It keeps where
// the pointer is in m_place, with m_on for the highlight under it and m_popup for the popup it is
// in. The next step that moves the pointer uses these to send the matching leave first. The
// generator is seeded once, so a seed repeats the same choices as long as the form behaves the
// same.
class Walk
{
public:
    // Highlights, board image and supporter are looked up once. walk() builds the Walk only after
    // highlights exist and are prepared, because anyHighlight() draws from this list. Board and
    // supporter may be null, and the steps that use them check for that.
    Walk(tk::LayoutMainWindow *form, quint32 seed, FakePlatform &platform)
        : m_form(form), m_random(seed), m_seed(seed), m_platform(platform)
    {
        m_highlights = form->findChildren<TBoardHighlight *>();
        m_board = form->findChild<TBoardImage *>();
        m_supporter = form->findChild<TSetupSupporter *>();
    }

    // Runs the steps; the first broken rule ends the walk with its description.
    QString run(int steps)
    {
        // Steps count from 1, so the reported step is the number to pass as UIWALK_STEPS to stop
        // right after it.
        for (m_step = 1; m_step <= steps; ++m_step) {
            // Visibility is recorded before the step so check() can tell a popup that this step
            // hid from one that was never shown.
            const QMap<QString, bool> shownBefore = popupsShown();
            doOneStep();
            // Events the step queued, such as posted messages and deferred closes, are handled
            // before the board is judged.
            QCoreApplication::processEvents();
            const QString broken = check(shownBefore);
            if (!broken.isEmpty())
                return QStringLiteral("seed %1, step %2 (%3): %4").arg(m_seed).arg(m_step).arg(m_lastStep, broken);
        }
        return QString();
    }

private:
    static QString groupKey(const TBoardHighlight *h)
    {
        // Highlights with the same plain title and the same type form one group. The key joins
        // them as title, '/', and the type as a number, the same shape as a popup's title and tag.
        return h->plainTitle() + QLatin1Char('/') + QString::number(int(h->highlightType()));
    }

    QList<TPopupForm *> visiblePopups() const
    {
        QList<TPopupForm *> shown;
        for (TPopupForm *popup : popupWindows()) {
            if (popup->isVisible())
                shown << popup;
        }
        return shown;
    }

    QMap<QString, bool> popupsShown() const
    {
        QMap<QString, bool> shown;
        // Popups with an equal title and tag share one key, so only the last one's visibility
        // stays. check() reports such duplicates on its own.
        for (TPopupForm *popup : popupWindows())
            shown[popup->windowTitle() + QLatin1Char('/') + QString::number(popup->tag())] = popup->isVisible();
        return shown;
    }

    // bounded(n) yields 0 to n-1, so each highlight is equally likely.
    TBoardHighlight *anyHighlight() { return m_highlights.at(int(m_random.bounded(quint32(m_highlights.size())))); }
    TPopupForm *anyVisiblePopup()
    {
        const QList<TPopupForm *> shown = visiblePopups();
        // Null when no popup is visible. The step that asked for one then returns without acting,
        // and the check still runs.
        return shown.isEmpty() ? nullptr : shown.at(int(m_random.bounded(quint32(shown.size()))));
    }

    void pointerAt(const QPoint &global) { m_platform.setCursor(global); }

    // The pointer leaves wherever it is, towards the given place.
    void leaveCurrent(const QPoint &towards)
    {
        // The cursor moves before the leave events are sent, so their handlers already see the
        // pointer at its new place.
        pointerAt(towards);
        if (m_place == Place::OnHighlight && m_on)
            leave(m_on);
        else if (m_place == Place::InPopup && m_popup)
            leavePopup(m_popup);
        else if (m_place == Place::OnPopupFrame)
            QTest::qWait(80); // the popup watches the pointer while it is on its frame
        // After leaving, the place is Away until the caller records the new one.
        m_place = Place::Away;
        m_on = nullptr;
        m_popup = nullptr;
    }

    void doOneStep()
    {
        // A point 2 pixels in from the left and 3 up from the bottom of the main form, used as the
        // target for "pointer away" and before the guided tour.
        const QPoint away = m_form->mapToGlobal(QPoint(2, m_form->height() - 3));
        // bounded(16) picks 0 to 15. Moving onto a highlight has three chances in sixteen,
        // entering a popup and pressing a popup button two each, and every other case one.
        switch (m_random.bounded(16)) {
        case 0:
        case 1:
        case 2: {
            TBoardHighlight *h = anyHighlight();
            m_lastStep = QStringLiteral("pointer onto ") + h->objectName();
            // The centre in global coordinates. leaveCurrent() runs before enter() so the old
            // place gets its leave event before the new highlight gets its enter.
            const QPoint centre = h->mapToGlobal(h->rect().center());
            leaveCurrent(centre);
            m_place = Place::OnHighlight;
            m_on = h;
            enter(h);
            break;
        }
        case 3:
            m_lastStep = QStringLiteral("pointer away");
            leaveCurrent(away);
            break;
        case 4:
        case 5: {
            TPopupForm *popup = anyVisiblePopup();
            if (!popup)
                return;
            // Half of the moves into a popup end on its title bar instead of its client area.
            const bool frame = m_random.bounded(2) == 0;
            m_lastStep = QStringLiteral("pointer into ") + popup->windowTitle() + (frame ? " (title bar)" : "");
            const QRect outer = popup->outerRect();
            // The title-bar point is the horizontal centre of the top edge of the outer rectangle,
            // which includes the frame.
            leaveCurrent(frame ? QPoint(outer.center().x(), outer.top()) : outer.center());
            if (frame) {
                m_place = Place::OnPopupFrame;
                // From the client area onto the frame, Qt says the pointer left the window.
                leavePopup(popup);
            } else {
                m_place = Place::InPopup;
                m_popup = popup;
            }
            break;
        }
        case 6: {
            // While the pointer rests on a highlight the click lands there, as a user's would;
            // otherwise any highlight is clicked.
            TBoardHighlight *h = m_place == Place::OnHighlight && m_on ? m_on.data() : anyHighlight();
            // One click in three is a double click.
            const bool twice = m_random.bounded(3) == 0;
            m_lastStep = (twice ? QStringLiteral("double click on ") : QStringLiteral("click on ")) + h->objectName();
            if (twice)
                QTest::mouseDClick(h, Qt::LeftButton);
            else
                QTest::mouseClick(h, Qt::LeftButton);
            break;
        }
        case 7: {
            TBoardHighlight *h = anyHighlight();
            TMenuItem *item = titleItemOf(h);
            // Highlights without a matching menu item make this step do nothing.
            if (!item)
                return;
            m_lastStep = QStringLiteral("menu item ") + item->caption();
            item->trigger();
            break;
        }
        case 8:
        case 9: {
            TPopupForm *popup = anyVisiblePopup();
            if (!popup)
                return;
            QPushButton *buttons[] = {popup->previousButton(), popup->nextButton(), popup->doneButton()};
            // Previous, Next or Done, each with a chance of one in three.
            QPushButton *button = buttons[m_random.bounded(3)];
            // The '&' is dropped so a caption like "&Next" reads "Next" in a failure report.
            m_lastStep = button->text().remove(QLatin1Char('&')) + QStringLiteral(" in ") + popup->windowTitle();
            button->click();
            break;
        }
        case 10: {
            TPopupForm *popup = anyVisiblePopup();
            if (!popup)
                return;
            m_lastStep = QStringLiteral("close box of ") + popup->windowTitle();
            // close() takes the same path as the window's close box.
            popup->close();
            break;
        }
        case 11: {
            // Only windows a user could click are candidates: the main form, every visible popup,
            // and the help window while it is shown.
            QList<QWidget *> windows{m_form};
            for (TPopupForm *popup : visiblePopups())
                windows << popup;
            if (m_supporter && m_supporter->helpForm() && m_supporter->helpForm()->isVisible())
                windows << m_supporter->helpForm();
            QWidget *window = windows.at(int(m_random.bounded(quint32(windows.size()))));
            m_lastStep = QStringLiteral("activate ") + window->windowTitle();
            window->activateWindow();
            // The short wait lets the activation events arrive before the check.
            QTest::qWait(1);
            break;
        }
        case 12:
            m_lastStep = QStringLiteral("guided tour");
            leaveCurrent(away);
            // The tour starts through the help window's Start button when a supporter has one.
            // Otherwise the board image gets the start-tour message directly.
            if (m_supporter && m_supporter->helpForm()) {
                m_supporter->helpForm()->showNonModal();
                m_supporter->helpForm()->StartButton->click();
            } else if (m_board) {
                tk::sendMessage(m_board, tk::WM_STARTTOUR, 0, 0);
            }
            break;
        case 14: {
            // The keyboard: a highlight reached by Tab, then Return or Space.
            TBoardHighlight *h = anyHighlight();
            const bool space = m_random.bounded(2) == 0;
            m_lastStep = (space ? QStringLiteral("Space on ") : QStringLiteral("Return on ")) + h->objectName();
            h->window()->activateWindow();
            // TabFocusReason makes the focus arrive as if the user had pressed Tab.
            h->setFocus(Qt::TabFocusReason);
            QTest::keyClick(h, space ? Qt::Key_Space : Qt::Key_Return);
            break;
        }
        case 15: {
            TPopupForm *popup = anyVisiblePopup();
            if (!popup)
                return;
            m_lastStep = QStringLiteral("Escape in ") + popup->windowTitle();
            // Escape goes to the focused child when there is one, since that is where a real key
            // press lands.
            QWidget *target = popup->focusWidget() ? popup->focusWidget() : popup;
            QTest::keyClick(target, Qt::Key_Escape);
            break;
        }
        case 13:
            m_lastStep = QStringLiteral("help window");
            if (auto *form = qobject_cast<TSetupForm *>(m_form))
                form->HowToUseClick(form);
            QTest::qWait(1);
            break;
        }
    }

    TMenuItem *titleItemOf(const TBoardHighlight *h) const
    {
        // The menu is searched two levels deep, top items and their entries. The entry's caption
        // is compared with title(), not plainTitle(), so an accelerator mark must match too.
        const TMainMenu *menu = m_board ? m_board->menu() : nullptr;
        if (!menu)
            return nullptr;
        for (int i = 0; i < menu->count(); ++i) {
            TMenuItem *category = menu->item(i);
            for (int j = 0; j < category->count(); ++j) {
                if (category->item(j)->caption() == h->title())
                    return category->item(j);
            }
        }
        return nullptr;
    }

    QString check(const QMap<QString, bool> &shownBefore) const
    {
        // Each popup key may occur once. A second popup for the same title and tag fails the walk
        // at once.
        std::map<QString, int> popupsPerGroup;
        for (TPopupForm *popup : popupWindows()) {
            const QString key = popup->windowTitle() + QLatin1Char('/') + QString::number(popup->tag());
            if (++popupsPerGroup[key] > 1)
                return QStringLiteral("two popups for the group ") + key;
            const TBoardHighlight *owner = popup->ownerHighlight();
            // A highlight's info panel must stay inside the popup that owns the highlight.
            if (owner && owner->radioPanel() && owner->radioPanel()->parentWidget() != popup)
                return QStringLiteral("the info panel left its popup ") + popup->windowTitle();
        }
        for (TBoardHighlight *h : m_highlights) {
            const TPopupForm *popup = groupPopup(h);
            const bool shown = popup && popup->isVisible();
            bool pinned = false;
            for (const TBoardHighlight *other : m_highlights)
                pinned = pinned || (groupKey(other) == groupKey(h) && other->isPinned());
            // The menu item must be checked exactly when the group's popup is shown and the group
            // is pinned. A shown popup that is not pinned therefore needs an unchecked item.
            if (const TMenuItem *item = titleItemOf(h); item && item->isMarked() != (shown && pinned))
                return QStringLiteral("menu item of %1 %2 while its popup is %3 and %4")
                    .arg(h->objectName(), item->isMarked() ? "checked" : "unchecked", shown ? "shown" : "hidden",
                         pinned ? "pinned" : "not pinned");
            const QString key = popup ? popup->windowTitle() + QLatin1Char('/') + QString::number(popup->tag()) : QString();
            // value() gives false for a key missing before the step, so this only fires when the
            // popup went from shown to hidden during this step.
            if (popup && shownBefore.value(key) && !shown && h->isHovered())
                return h->objectName() + QStringLiteral(" still hovered after its group's popup closed");
            // A highlight with the keyboard focus has its focus ring drawn over the look.
            if (h->isPrepared() && !h->hasFocus()) {
                const QString wrong = wrongLook(h);
                if (!wrong.isEmpty())
                    return h->objectName() + wrong;
            }
        }
        return QString();
    }

    // The look its two flags call for: lit while hovered or active, hot while both. Being
    // pinned changes nothing.
    static const QImage &lookOfFlags(const TBoardHighlight *h)
    {
        if (h->isHovered() && h->isActiveLook())
            return h->hotBitmap();
        if (h->isHovered() || h->isActiveLook())
            return h->litBitmap();
        return h->idleBitmap();
    }

    static QString flagsOf(const TBoardHighlight *h)
    {
        return QStringLiteral(" (hovered %1, active %2)").arg(h->isHovered()).arg(h->isActiveLook());
    }

    // Both what the highlight paints and what its window last showed at its place must be the
    // look of its flags: the window keeps an old look when a change of flags asked for no
    // repaint. Only the pixels no later sibling covers are the highlight's on the window.
    QString wrongLook(TBoardHighlight *h) const
    {
        const QImage expected = lookOfFlags(h).convertToFormat(QImage::Format_RGB32);
        if (renderOnce(*h) != expected)
            return QStringLiteral(" paints another look than its flags call for") + flagsOf(h);
        // The highlight's own region starts as its whole rect. Visible siblings after it in child
        // order are subtracted, because they paint on top. Sibling geometry is in parent
        // coordinates, so it is shifted by -pos(): a sibling at (110,50) over a highlight at
        // (100,40) covers from (10,10).
        QRegion own(h->rect());
        const QObjectList siblings = h->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(h) + 1; i < siblings.size(); ++i) {
            const auto *sibling = qobject_cast<const QWidget *>(siblings.at(i));
            if (sibling && sibling->isVisible())
                own -= sibling->geometry().translated(-h->pos());
        }
        QWidget *window = h->window();
        // The highlight's rectangle in its window's coordinates, where the screen grab is taken.
        const QRect place(h->mapTo(window, QPoint(0, 0)), h->size());
        const auto showsLook = [&] {
            const QImage shown = window->screen()
                                     ->grabWindow(window->winId(), place.x(), place.y(), place.width(), place.height())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            // A grab of a different size, for example one clipped at the screen's edge, never
            // counts as showing the look.
            if (shown.size() != expected.size())
                return false;
            for (const QRect &rect : own) {
                for (int y = rect.top(); y <= rect.bottom(); ++y) {
                    for (int x = rect.left(); x <= rect.right(); ++x) {
                        if (shown.pixel(x, y) != expected.pixel(x, y))
                            return false;
                    }
                }
            }
            return true;
        };
        // A repaint that was asked for is done once the window's pending updates are handled.
        if (!showsLook() && !QTest::qWaitFor(showsLook, Patience))
            return QStringLiteral(" still shows another look than its flags call for: no repaint") + flagsOf(h);
        return QString();
    }

    TPopupForm *groupPopup(const TBoardHighlight *h) const
    {
        for (TPopupForm *popup : popupWindows()) {
            // A popup belongs to a highlight when its title is the highlight's plain title and its
            // tag equals the highlight type.
            if (popup->windowTitle() == h->plainTitle() && popup->tag() == int(h->highlightType()))
                return popup;
        }
        return nullptr;
    }

    tk::LayoutMainWindow *m_form;
    QRandomGenerator m_random;
    quint32 m_seed;
    FakePlatform &m_platform;
    QList<TBoardHighlight *> m_highlights;
    TBoardImage *m_board = nullptr;
    TSetupSupporter *m_supporter = nullptr;
    Place m_place = Place::Away;
    // QPointer turns null if the widget is deleted, which is why leaveCurrent() tests m_on and
    // m_popup before using them.
    QPointer<TBoardHighlight> m_on;
    QPointer<TPopupForm> m_popup;
    QString m_lastStep;
    int m_step = 0;
};

// The seeds of the CTest case, or the one UIWALK_SEED names.
QList<quint32> seedsToUse()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("UIWALK_SEED").toUInt(&ok);
    // A UIWALK_SEED that does not parse as an unsigned number is ignored and the three fixed seeds
    // are used.
    return ok ? QList<quint32>{seed} : QList<quint32>{20261215u, 1u, 4242u};
}

int stepsToTake()
{
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("UIWALK_STEPS", &ok);
    // Unset, unparsable, zero or negative values all give 3000 steps.
    return ok && steps > 0 ? steps : 3000;
}

} // namespace

class TestUiWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void walk_data();
    void walk();
};

void TestUiWalk::initTestCase()
{
    // Each program's classes are registered once for the whole run, ahead of any form that walk()
    // creates.
    for (const SetupProgram &program : everyCardProgram())
        program.registerClasses();
}

void TestUiWalk::walk_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<quint32>("seed");
    const QList<SetupProgram> programs = everyCardProgram();
    // One row per program and seed. The program column is an index into everyCardProgram(), which
    // walk() looks up again.
    for (int i = 0; i < programs.size(); ++i) {
        for (const quint32 seed : seedsToUse())
            QTest::addRow("%s, seed %u", qPrintable(programs.at(i).name()), seed) << i << seed;
    }
}

void TestUiWalk::walk()
{
    QFETCH(int, program);
    QFETCH(quint32, seed);
    // Calibration may start through a panel's button; its boxes are answered Cancel.
    ScriptedMessageBoxes boxes(QList<int>(100000, tk::IDCANCEL));
    // The fake screen is 1280 by 1024, so the 1280 by 1000 form below fits on it.
    FakePlatform platform(QSize(1280, 1024));
    std::unique_ptr<tk::LayoutMainWindow> form = everyCardProgram().at(program).createMainForm();
    tk::Application::setMainForm(form.get());
    form->resize(1280, 1000);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    // The walk needs highlights to choose from, and check() compares looks only once a highlight
    // is prepared.
    QTRY_VERIFY(!form->findChildren<TBoardHighlight *>().isEmpty());
    for (TBoardHighlight *h : form->findChildren<TBoardHighlight *>())
        QTRY_VERIFY(h->isPrepared());

    Walk walk(form.get(), seed, platform);
    const QString broken = walk.run(stepsToTake());
    // The main form is cleared before QVERIFY2, which returns on failure, so it is cleared whether
    // or not the walk passed.
    tk::Application::setMainForm(nullptr);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

QTEST_MAIN(TestUiWalk)
#include "uiwalk.moc"
