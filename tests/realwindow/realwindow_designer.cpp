// Setup Designer in a real window on a virtual display with a window manager, driven by the real
// pointer and keyboard: Settings' layout opened, a highlight dragged, saved, undone, saved again,
// and the board's design-time boxes answered by clicking their buttons. Every wait is for a
// state (a window active, a step made, a file written, a box on screen), never for a time.

#include "programs/settings/settingsprogram.h"
#include "designer/componentfactory.h"
#include "designer/componentpalette.h"
#include "designer/designdocument.h"
#include "designer/designerclasses.h"
#include "designer/designerwindow.h"
#include "designer/designsurface.h"
#include "designer/formrunner.h"
#include "designer/propertyeditor.h"
#include "designer/propertymodel.h"
#include "designer/selectionoverlay.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/radiopanel.h"
#include "tests/designer/designfixture.h"
#include "tests/testsupport/patience.h"
#include "toolkit/eventtypes.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QDrag>
#include <QDragMoveEvent>
#include <QListWidget>
#include <QScreen>
#include <QMessageBox>
#include <QProcess>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Runs xdotool with the event loop going, so the program hears the pointer and the keys while
// they happen.
bool runXdotool(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForStarted())
        return false;
    // The event loop may see the end first: then waiting for it would wait for nothing.
    const QDeadlineTimer deadline(Patience);
    while (xdotool.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            xdotool.kill();
            xdotool.waitForFinished();
            return false;
        }
        if (!xdotool.waitForFinished(5))
            QCoreApplication::processEvents();
    }
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

QStringList glide(const QPoint &from, const QPoint &to, int step = 4)
{
    const QPoint way = to - from;
    const int steps = qMax(1, (qMax(qAbs(way.x()), qAbs(way.y())) + step - 1) / step);
    QStringList arguments;
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + way * i / steps;
        arguments << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y());
    }
    return arguments;
}

bool moveTo(const QPoint &global)
{
    return runXdotool(glide(QCursor::pos(), global));
}

bool clickAt(const QPoint &global)
{
    return moveTo(global) && runXdotool({QStringLiteral("click"), QStringLiteral("1")});
}

// With DESIGNER_SHOTS set to a folder, the screen at the moments worth seeing is kept there.
void shot(const QString &name)
{
    const QString folder = qEnvironmentVariable("DESIGNER_SHOTS");
    if (folder.isEmpty())
        return;
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

bool keys(const QStringList &names)
{
    QStringList arguments{QStringLiteral("key")};
    arguments << names;
    return runXdotool(arguments);
}

// Answers the message boxes that come up while it is armed, each by clicking the button the
// script names with the real pointer once the box is the active window, and keeps their texts.
// It works from a timer, so it runs inside the box's own event loop. A box left open for longer
// than Patience (never active, a click that missed, one more than the script names) is closed
// and kept as unanswered, so that the test reports it instead of waiting in the box for ever.
class BoxAnswerer : public QObject
{
public:
    void arm(QList<QMessageBox::StandardButton> answers)
    {
        m_answers = std::move(answers);
        m_texts.clear();
        m_timer.start();
    }
    const QStringList &texts() const { return m_texts; }
    bool done() const { return m_answers.isEmpty() && !QApplication::activeModalWidget(); }

    BoxAnswerer()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::look);
    }

private:
    void look()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box != m_open) {
            m_open = box;
            m_deadline.setRemainingTime(Patience);
        }
        if (box && !m_busy && m_deadline.hasExpired()) {
            m_texts.append(QStringLiteral("unanswered: ") + box->text());
            box->reject();
            return;
        }
        if (!box || m_busy || m_answers.isEmpty() || !box->isActiveWindow() || box == m_answered)
            return;
        QAbstractButton *button = box->button(m_answers.first());
        if (!button)
            return;
        m_busy = true;
        m_answered = box;
        m_texts.append(box->text());
        m_answers.removeFirst();
        shot(QStringLiteral("designer-box%1").arg(++m_boxesSeen));
        clickAt(button->mapToGlobal(button->rect().center()));
        m_busy = false;
    }

    QTimer m_timer;
    // The box open now, and until when it may stay open.
    QPointer<QMessageBox> m_open;
    QDeadlineTimer m_deadline;
    QList<QMessageBox::StandardButton> m_answers;
    QStringList m_texts;
    QPointer<QMessageBox> m_answered;
    bool m_busy = false;
    int m_boxesSeen = 0;
};

// Drags from source (a view that starts a QDrag of its own) to a point of target with the real
// pointer. From its first moves the drag runs an event loop of its own until the drop, so the
// way there and the release are driven from a timer, which runs inside that loop, each step
// taken once the state it needs holds: the drag has started (its QDrag exists), then the target
// has heard it arrive at the point (a DragMove there; until then the pointer is nudged there
// again, as the window system may tell a drag in motion only its first stops), then the button
// is let go.
class DragDriver : public QObject
{
public:
    DragDriver(QWidget *source, QWidget *target, const QPoint &at)
        : m_source(source)
        , m_target(target)
        , m_at(at)
    {
        target->installEventFilter(this);
        source->installEventFilter(this);
        if (auto *view = qobject_cast<QAbstractScrollArea *>(source))
            m_viewport = view->viewport();
        if (m_viewport)
            m_viewport->installEventFilter(this);
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, &DragDriver::step);
    }
    ~DragDriver() override
    {
        for (QWidget *watched : {m_target.data(), m_source.data(), m_viewport.data()}) {
            if (watched)
                watched->removeEventFilter(this);
        }
        if (m_xdotool)
            m_xdotool->waitForFinished(Patience);
        // A drag that never started leaves no button held for what follows.
        if (!m_released)
            runXdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    }

    // Presses at from and moves off it a few pixels at a time until the drag has started, then
    // waits for it to end.
    bool run(const QPoint &from)
    {
        if (!moveTo(from))
            return false;
        if (!runXdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        m_timer.start();
        // A view starts its drag at the second move it hears beyond the drag distance; moves that
        // come together may reach it as one, so it is given them one by one. Once the drag has
        // started, this call returns only after the drop.
        for (int i = 1; i <= 20 && !m_released && !m_started; ++i) {
            const int heard = m_sourceMoves;
            if (!runXdotool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y() + 3 * i)}))
                return false;
            // Each move heard before the next is made, so that none is folded into another.
            if (!QTest::qWaitFor([this, heard] { return m_sourceMoves > heard || m_released || m_started; }, Patience))
                return false;
        }
        return QTest::qWaitFor([this] { return m_released; }, Patience);
    }

    // How far it got, for a failure's message.
    QString report() const
    {
        return QStringLiteral("moves heard by the source %1, drag started %2, seen %3, glided %4, arrived %5, "
                              "releasing %6; last move heard at %7,%8 of %9,%10")
            .arg(m_sourceMoves).arg(m_started).arg(m_dragSeen).arg(m_glided).arg(m_arrived).arg(m_releasing)
            .arg(m_heard.x()).arg(m_heard.y()).arg(m_at.x()).arg(m_at.y());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_target && event->type() == QEvent::DragMove)
            m_heard = static_cast<QDragMoveEvent *>(event)->position().toPoint();
        if (watched == m_source && event->type() == QEvent::ChildAdded
            && qobject_cast<QDrag *>(static_cast<QChildEvent *>(event)->child()))
            ++m_started;
        if (event->type() == QEvent::MouseMove && (watched == m_source || watched == m_viewport))
            ++m_sourceMoves;
        if (watched == m_target && event->type() == QEvent::DragMove
            && static_cast<QDragMoveEvent *>(event)->position().toPoint() == m_at)
            m_arrived = true;
        return false;
    }

private:
    void step()
    {
        if (m_released || (m_xdotool && m_xdotool->state() != QProcess::NotRunning))
            return;
        if (m_releasing) {
            m_released = true;
            m_timer.stop();
            return;
        }
        if (!m_source || !m_source->findChild<QDrag *>())
            return;
        m_dragSeen = true;
        const QPoint global = m_target->mapToGlobal(m_at);
        QStringList arguments;
        if (m_arrived) {
            arguments << QStringLiteral("mouseup") << QStringLiteral("1");
            m_releasing = true;
        } else if (!m_glided) {
            arguments = glide(QCursor::pos(), global, 12);
            m_glided = true;
        } else {
            arguments << QStringLiteral("mousemove") << QString::number(global.x() + 1) << QString::number(global.y())
                      << QStringLiteral("mousemove") << QString::number(global.x()) << QString::number(global.y());
        }
        m_xdotool = std::make_unique<QProcess>();
        m_xdotool->start(QStringLiteral("xdotool"), arguments);
    }

    QPointer<QWidget> m_source;
    QPointer<QWidget> m_viewport;
    QPointer<QWidget> m_target;
    QPoint m_at;
    QTimer m_timer;
    std::unique_ptr<QProcess> m_xdotool;
    bool m_glided = false;
    bool m_arrived = false;
    bool m_releasing = false;
    bool m_released = false;
    bool m_dragSeen = false;
    QPoint m_heard;
    int m_started = 0;
    int m_sourceMoves = 0;
};

} // namespace

class TstRealWindowDesigner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dragSaveUndoSave();
    void copyPasteEditTogetherResetZoomAndPlace();
    void paletteBuildsAPanelAndRunNamesTheMissingHandler();
    void panelBoxesComeFromTheSetter();

private:
    template<class T = QWidget>
    T *component(const char *name) const
    {
        return m_window->document()->form()->findChild<T *>(QString::fromLatin1(name));
    }
    QPoint globalCentreOf(const char *name) const;
    void chooseRadioPanel(const QString &panel);

    LayoutCopies m_files;
    QByteArray m_original;
    std::unique_ptr<DesignerWindow> m_window;
    BoxAnswerer m_boxes;
};

void TstRealWindowDesigner::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    registerDesignerClasses();
    settingsProgram().registerClasses();
    m_original = LayoutCopies::read(m_files.settingsLayout());
    m_window = std::make_unique<DesignerWindow>();
    m_window->resize(1260, 960);
    m_window->move(0, 0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), Patience));
    QVERIFY(m_window->openLayout(m_files.settingsLayout()));
    // Room for the whole board.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get(), Patience));
    TRY_VERIFY(component("HeaderHighlight2")->isVisible());
}

void TstRealWindowDesigner::cleanupTestCase()
{
    if (m_window && m_window->document())
        m_window->document()->undoStack()->setClean();
    m_window.reset();
}

QPoint TstRealWindowDesigner::globalCentreOf(const char *name) const
{
    const QWidget *control = component(name);
    return control->mapToGlobal(control->rect().center());
}

void TstRealWindowDesigner::dragSaveUndoSave()
{
    DesignDocument *document = m_window->document();
    auto *header2 = component("HeaderHighlight2");
    const QRect before = header2->geometry();
    // The glass is over the form: the highlight never learns of the pointer (no hover, no popup).
    const QPoint grab = globalCentreOf("HeaderHighlight2");
    QVERIFY(moveTo(grab));
    QVERIFY(runXdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    QVERIFY(runXdotool(glide(grab, grab + QPoint(20, 0), 1)));
    QVERIFY(runXdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    TRY_COMPARE(document->undoStack()->count(), 1);
    shot(QStringLiteral("designer-dragged"));
    QCOMPARE(header2->geometry(), before.translated(20, 0));
    QVERIFY(!static_cast<TBoardHighlight *>(header2)->isHovered());
    QVERIFY(m_window->isWindowModified());

    QVERIFY(keys({QStringLiteral("ctrl+s")}));
    TRY_VERIFY(!document->isModified());
    const QByteArray saved = LayoutCopies::read(m_files.settingsLayout());
    QByteArray expected = m_original;
    const QByteArray line = "\"Left\": 416, \"Top\": 72, \"Width\": 33, \"Height\": 225,";
    QCOMPARE(expected.count(line), 1);
    expected.replace(line, "\"Left\": 436, \"Top\": 72, \"Width\": 33, \"Height\": 225,");
    QCOMPARE(saved, expected);

    QVERIFY(keys({QStringLiteral("ctrl+z")}));
    TRY_COMPARE(header2->geometry(), before);
    QVERIFY(keys({QStringLiteral("ctrl+s")}));
    TRY_VERIFY(!document->isModified());
    QCOMPARE(LayoutCopies::read(m_files.settingsLayout()), m_original);
}

// A highlight copied and pasted by the keys, the copy dragged, a property set on two selected
// highlights at once and reset, the desk zoomed to 300 % and a highlight placed there by a drag,
// and the file saved: everything by the real pointer and keys.
void TstRealWindowDesigner::copyPasteEditTogetherResetZoomAndPlace()
{
    DesignDocument *document = m_window->document();
    const QByteArray before = LayoutCopies::read(m_files.settingsLayout());
    auto *header1 = component<TBoardHighlight>("HeaderHighlight1");
    auto *header2 = component<TBoardHighlight>("HeaderHighlight2");
    const QRect place1 = header1->geometry();
    const QRect place2 = header2->geometry();

    QVERIFY(clickAt(globalCentreOf("HeaderHighlight2")));
    QTRY_COMPARE(document->selection()->items(), QList<QObject *>{header2});
    QVERIFY(keys({QStringLiteral("ctrl+c")}));
    QVERIFY(keys({QStringLiteral("ctrl+v")}));
    QTRY_VERIFY(component("HeaderHighlight4"));
    auto *copy = component<TBoardHighlight>("HeaderHighlight4");
    QCOMPARE(copy->geometry(), place2.translated(8, 8));
    QCOMPARE(copy->title(), header2->title());
    shot(QStringLiteral("designer-pasted"));

    // The copy dragged down the board.
    const QPoint grab = globalCentreOf("HeaderHighlight4");
    QVERIFY(moveTo(grab));
    QVERIFY(runXdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    QVERIFY(runXdotool(glide(grab, grab + QPoint(40, 30), 2)));
    QVERIFY(runXdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_COMPARE(copy->geometry(), place2.translated(48, 38));
    // The drag is over when its step is made, not when the highlight got there.
    QTRY_COMPARE(document->undoStack()->undoText(), QStringLiteral("Move"));

    // Two highlights at once: Ctrl+click adds the original, the editor sets both.
    QVERIFY(runXdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")}));
    QVERIFY(clickAt(globalCentreOf("HeaderHighlight2")));
    QVERIFY(runXdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    QTRY_COMPARE(document->selection()->items().size(), 2);
    PropertyEditor *editor = m_window->propertyEditor();
    PropertyModel *model = editor->propertyModel();
    QTRY_COMPARE(model->components().size(), 2);
    const QModelIndex cell = model->index(model->rowOf(QStringLiteral("CreatePopup")), 1);
    editor->scrollTo(cell);
    QVERIFY(clickAt(editor->viewport()->mapToGlobal(editor->visualRect(cell).center())));
    QTRY_COMPARE(editor->currentIndex().row(), cell.row());
    QVERIFY(keys({QStringLiteral("F2")}));
    QTRY_VERIFY(qobject_cast<QComboBox *>(QApplication::focusWidget()));
    QVERIFY(runXdotool({QStringLiteral("type"), QStringLiteral("F")}));
    QTRY_COMPARE(static_cast<QComboBox *>(QApplication::focusWidget())->currentText(), QStringLiteral("False"));
    QVERIFY(keys({QStringLiteral("Return")}));
    QTRY_VERIFY(!copy->createPopup() && !header2->createPopup());
    QTRY_VERIFY(model->data(cell, Qt::FontRole).value<QFont>().bold());
    shot(QStringLiteral("designer-bold"));
    // And back to the default with the editor's button.
    auto *reset = m_window->findChild<QAbstractButton *>(QStringLiteral("ResetProperty"));
    QTRY_VERIFY(reset->isEnabled());
    QVERIFY(clickAt(reset->mapToGlobal(reset->rect().center())));
    QTRY_VERIFY(copy->createPopup() && header2->createPopup());

    // 300 %: a drag of 30 pixels on the screen moves a highlight 10 pixels on the board.
    QVERIFY(clickAt(globalCentreOf("HeaderHighlight1")));
    QTRY_COMPARE(document->selection()->items(), QList<QObject *>{header1});
    for (int press = 0; press < 20 && m_window->surface()->zoom() < 3.0; ++press) {
        const double zoom = m_window->surface()->zoom();
        QVERIFY(keys({QStringLiteral("ctrl+equal")}));
        QTRY_VERIFY(m_window->surface()->zoom() > zoom);
    }
    QCOMPARE(m_window->surface()->zoom(), 3.0);
    auto *scroll = m_window->findChild<QScrollArea *>(QStringLiteral("FormArea"));
    const QPoint middle = m_window->surface()->overlay()->rectOf(header1).center();
    scroll->ensureVisible(middle.x(), middle.y(), 200, 200);
    QCoreApplication::processEvents();
    const QRect shown = m_window->surface()->overlay()->rectOf(header1);
    const QPoint from = m_window->surface()->overlay()->mapToGlobal(shown.center());
    QVERIFY(moveTo(from));
    QVERIFY(runXdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    QVERIFY(runXdotool(glide(from, from + QPoint(30, -15), 2)));
    QVERIFY(runXdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_COMPARE(header1->geometry(), place1.translated(10, -5));
    QTRY_COMPARE(document->undoStack()->undoText(), QStringLiteral("Move"));

    // A new highlight dragged from the palette onto the zoomed board: centred on the board's
    // pixel under the pointer.
    ComponentPalette *palette = m_window->componentPalette();
    QListWidgetItem *entry = nullptr;
    for (int row = 0; row < palette->count() && !entry; ++row) {
        if (palette->item(row)->toolTip() == QLatin1String("TBoardHighlight"))
            entry = palette->item(row);
    }
    QVERIFY(entry);
    palette->scrollToItem(entry);
    QCoreApplication::processEvents();
    const QPoint pick = palette->viewport()->mapToGlobal(palette->visualItemRect(entry).center());
    SelectionOverlay *glass = m_window->surface()->overlay();
    // Bare board beside the highlight, in sight.
    QWidget *board = component("BoardImage1");
    const QRect near = glass->rectOf(header1);
    const QRect inSight(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
    QPoint dropAt;
    for (const QPoint &offset : {QPoint(-near.width() / 2 - 75, 0), QPoint(near.width() / 2 + 75, 0),
                                 QPoint(-near.width() / 2 - 75, -90), QPoint(-near.width() / 2 - 75, 90)}) {
        const QPoint candidate = glass->mapToGlobal(near.center() + offset);
        if (inSight.contains(candidate) && glass->componentAt(glass->mapFromGlobal(candidate)) == board) {
            dropAt = candidate;
            break;
        }
    }
    QVERIFY(!dropAt.isNull());
    const QPoint onBoard = glass->pointIn(board, glass->mapFromGlobal(dropAt));
    DragDriver drag(palette, glass, glass->mapFromGlobal(dropAt));
    QVERIFY2(drag.run(pick), qPrintable(drag.report()));
    QTRY_VERIFY(component("BoardHighlight1"));
    auto *placed = component<TBoardHighlight>("BoardHighlight1");
    QCOMPARE(placed->parentWidget(), board);
    QVERIFY2((placed->geometry().center() - onBoard).manhattanLength() <= 1,
             qPrintable(QStringLiteral("centre %1,%2, pointer on the board's %3,%4")
                            .arg(placed->geometry().center().x()).arg(placed->geometry().center().y())
                            .arg(onBoard.x()).arg(onBoard.y())));
    TRY_COMPARE(document->selection()->items(), QList<QObject *>{placed});
    shot(QStringLiteral("designer-zoomed"));

    QVERIFY(keys({QStringLiteral("ctrl+s")}));
    QTRY_VERIFY(!document->isModified());
    const QByteArray saved = LayoutCopies::read(m_files.settingsLayout());
    QVERIFY(saved != before);
    QVERIFY(!saved.contains("CreatePopup"));
    QVERIFY(saved.contains(QStringLiteral("\"Left\": %1, \"Top\": %2,").arg(place1.left() + 10).arg(place1.top() - 5).toUtf8()));
    const int copyAt = saved.indexOf("\"name\": \"HeaderHighlight4\"");
    QVERIFY(copyAt > 0);
    QVERIFY(saved.indexOf(QStringLiteral("\"Left\": %1").arg(place2.left() + 48).toUtf8(), copyAt) > copyAt);
    const int placedAt = saved.indexOf("\"name\": \"BoardHighlight1\"");
    QVERIFY(placedAt > 0);
    QVERIFY(saved.indexOf(QStringLiteral("\"Left\": %1").arg(placed->x()).toUtf8(), placedAt) > placedAt);

    // Back as it was for what follows.
    QVERIFY(keys({QStringLiteral("ctrl+0")}));
    QTRY_COMPARE(m_window->surface()->zoom(), 1.0);
    while (document->undoStack()->canUndo())
        document->undoStack()->undo();
    document->save();
    QCOMPARE(LayoutCopies::read(m_files.settingsLayout()), before);
}

// An info panel with a calibration panel's controls, built by double-clicks on the palette
// (each control goes onto the panel of the control selected), then Form > Run with a handler
// Settings' form lacks: refused, with a box that names it.
void TstRealWindowDesigner::paletteBuildsAPanelAndRunNamesTheMissingHandler()
{
    DesignDocument *document = m_window->document();
    const QByteArray before = LayoutCopies::read(m_files.settingsLayout());
    ComponentPalette *palette = m_window->componentPalette();
    const auto doubleClick = [palette](const QString &className) {
        for (int row = 0; row < palette->count(); ++row) {
            QListWidgetItem *item = palette->item(row);
            if (item->toolTip() != className)
                continue;
            palette->scrollToItem(item);
            QCoreApplication::processEvents();
            return moveTo(palette->viewport()->mapToGlobal(palette->visualItemRect(item).center()))
                && runXdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
        }
        return false;
    };
    const int steps = document->undoStack()->index();
    QVERIFY(doubleClick(QStringLiteral("TRadioPanel")));
    TRY_COMPARE(document->undoStack()->index(), steps + 1);
    auto *panel = qobject_cast<TRadioPanel *>(document->selection()->primary());
    QVERIFY(panel);
    document->setProperty(panel, "Width", 340);
    document->setProperty(panel, "Height", 180);
    QList<QWidget *> controls;
    for (const QString &className : {QStringLiteral("TLabel"), QStringLiteral("TComboBox"), QStringLiteral("TListBox"),
                                     QStringLiteral("TButton"), QStringLiteral("TMemo")}) {
        const int made = document->undoStack()->index();
        QVERIFY2(doubleClick(className), qPrintable(className));
        TRY_COMPARE(document->undoStack()->index(), made + 1);
        auto *control = qobject_cast<QWidget *>(document->selection()->primary());
        QVERIFY(control && control->inherits(className.toLatin1()));
        QCOMPARE(control->parentWidget(), panel);
        controls << control;
    }
    TRY_VERIFY(controls.last()->isVisible());
    shot(QStringLiteral("designer-panel"));

    // The button names a handler TMainForm does not have: Run says so before anything runs.
    QObject *button = controls.at(3);
    document->setProperty(button, "OnClick", tk::EventTypes::find(button->property("OnClick").metaType())->named("CalibrateClick"));
    m_boxes.arm({QMessageBox::Ok});
    QVERIFY(keys({QStringLiteral("F9")}));
    TRY_VERIFY(m_boxes.done());
    QCOMPARE(m_boxes.texts().size(), 1);
    QVERIFY2(m_boxes.texts().first().contains(QStringLiteral("TMainForm has no handler CalibrateClick, which %1's OnClick names")
                                                   .arg(button->objectName())),
             qPrintable(m_boxes.texts().first()));
    QVERIFY(!m_window->runner()->running());

    while (document->undoStack()->canUndo())
        document->undoStack()->undo();
    document->save();
    QCOMPARE(LayoutCopies::read(m_files.settingsLayout()), before);
}

void TstRealWindowDesigner::chooseRadioPanel(const QString &panel)
{
    PropertyEditor *editor = m_window->propertyEditor();
    PropertyModel *model = editor->propertyModel();
    TRY_COMPARE(model->component(), component<QObject>("HeaderHighlight1"));
    const QModelIndex cell = model->index(model->rowOf(QStringLiteral("RadioPanel")), 1);
    editor->scrollTo(cell);
    QVERIFY(clickAt(editor->viewport()->mapToGlobal(editor->visualRect(cell).center())));
    TRY_COMPARE(editor->currentIndex().row(), cell.row());
    QVERIFY(keys({QStringLiteral("F2")}));
    TRY_VERIFY(qobject_cast<QComboBox *>(QApplication::focusWidget()));
    // A choice list finds an entry by its first letters as they are typed.
    QVERIFY(runXdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), panel}));
    TRY_COMPARE(static_cast<QComboBox *>(QApplication::focusWidget())->currentText(), panel);
    QVERIFY(keys({QStringLiteral("Return")}));
}

void TstRealWindowDesigner::panelBoxesComeFromTheSetter()
{
    DesignDocument *document = m_window->document();
    auto *header1 = component<TBoardHighlight>("HeaderHighlight1");
    auto *header2 = component<TBoardHighlight>("HeaderHighlight2");
    auto *header3 = component<TBoardHighlight>("HeaderHighlight3");
    auto *infoPanel = component<TRadioPanel>("infoPanel");
    // Another group using a panel of its own, and a panel nobody uses yet.
    m_window->addInfoPanel({QStringLiteral("used elsewhere")});
    auto *used = component<TRadioPanel>("RadioPanel1");
    m_window->addHighlight(htSettings, QPoint(60, 330));
    auto *other = component<TBoardHighlight>("BoardHighlight1");
    document->setProperty(other, "RadioPanel", QVariant::fromValue(used));
    QCOMPARE(other->radioPanel(), used);
    m_window->addInfoPanel({QStringLiteral("new")});
    auto *fresh = component<TRadioPanel>("RadioPanel2");
    for (TRadioPanel *panel : {used, fresh})
        document->setShownForEditing(panel, false);
    const int steps = document->undoStack()->count();

    QVERIFY(clickAt(globalCentreOf("HeaderHighlight1")));
    TRY_COMPARE(document->selection()->items(), QList<QObject *>{header1});

    // A panel another group uses: the error box, panel's name first, and the value stays.
    m_boxes.arm({QMessageBox::Ok});
    chooseRadioPanel(QStringLiteral("RadioPanel1"));
    TRY_VERIFY(m_boxes.done());
    QCOMPARE(m_boxes.texts(), QStringList{QStringLiteral("RadioPanel1 has already been assigned to BoardHighlight1.")});
    QCOMPARE(header1->radioPanel(), infoPanel);
    QCOMPARE(document->undoStack()->count(), steps);

    // A panel nobody uses: one question for each other header, in child order.
    m_boxes.arm({QMessageBox::Yes, QMessageBox::No});
    chooseRadioPanel(QStringLiteral("RadioPanel2"));
    TRY_VERIFY(m_boxes.done());
    QCOMPARE(m_boxes.texts(),
             QStringList({QStringLiteral("HeaderHighlight1's RadioPanel property changed. Synchronize linked component HeaderHighlight2?"),
                          QStringLiteral("HeaderHighlight1's RadioPanel property changed. Synchronize linked component HeaderHighlight3?")}));
    TRY_COMPARE(header1->radioPanel(), fresh);
    QCOMPARE(header2->radioPanel(), fresh);
    QCOMPARE(header3->radioPanel(), infoPanel);
    QCOMPARE(document->undoStack()->count(), steps + 1);
    // The editor shows the value as it ended up.
    PropertyModel *model = m_window->propertyEditor()->propertyModel();
    const auto radioPanel = [model] { return model->valueText(model->rowOf(QStringLiteral("RadioPanel"))); };
    TRY_COMPARE(radioPanel(), QStringLiteral("RadioPanel2"));
    shot(QStringLiteral("designer-properties"));
}

QTEST_MAIN(TstRealWindowDesigner)
#include "realwindow_designer.moc"
