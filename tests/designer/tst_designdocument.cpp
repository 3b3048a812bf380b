// The designer's document: reading a layout for designing, the edits and their undo steps, and
// writing the layout back. Off screen.

#include "programs/settings/settingsprogram.h"
#include "programs/settings/template.h"
#include "designer/componentfactory.h"
#include "designer/designdocument.h"
#include "designer/designerclasses.h"
#include "designer/designsurface.h"
#include "designer/formrunner.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/radiopanel.h"
#include "setupctrls/setupsupporter.h"
#include "setupctrls/zoomsetting.h"
#include "tests/designer/designfixture.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/componentstate.h"
#include "toolkit/eventtypes.h"
#include "toolkit/layoutmainwindow.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"
#include "toolkit/toolkiterror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Looks the named component up anywhere below the designed form, by object name. It gives null
// when nothing has that name or it is not a T, so callers that dereference it rely on the layout
// copy having the component.
template<class T = QObject>
T *component(DesignDocument &document, const char *name)
{
    return document.form()->findChild<T *>(QString::fromLatin1(name));
}

// The lines of a that b does not have, and the other way round.
QPair<QStringList, QStringList> lineDifference(const QByteArray &a, const QByteArray &b)
{
    // Both texts are split on '\n' only, so a final newline leaves an empty last entry in each
    // list, which then cancels out like any other shared line.
    QStringList onlyA = QString::fromUtf8(a).split(QLatin1Char('\n'));
    QStringList onlyB = QString::fromUtf8(b).split(QLatin1Char('\n'));
    // Walks a from its end so that removeAt(i) never shifts an index still to be visited. Each
    // line of a cancels one equal line of b, so repeats count: for a = x, y, x and b = x, the last
    // x cancels b's only x, and the result is {x, y} and {}.
    for (qsizetype i = onlyA.size(); i-- > 0;) {
        if (onlyB.removeOne(onlyA.at(i)))
            onlyA.removeAt(i);
    }
    return {onlyA, onlyB};
}

} // namespace

class TstDesignDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formIsDesignedNotRun();
    void unchangedLayoutSavesToTheSameBytes_data();
    void unchangedLayoutSavesToTheSameBytes();
    void unreadableLayoutMakesNothing_data();
    void unreadableLayoutMakesNothing();
    void unreadablePictureOpensEmptyAndKeepsItsReference_data();
    void unreadablePictureOpensEmptyAndKeepsItsReference();
    void moveIsOneStepAndUndoGivesTheFileBack();
    void panelSetterSpeaksAndOneStepHoldsAllItChanged();
    void addedComponentsAreNamedAndComeBackWithRedo();
    void deleteAndUndoRestorePlaceAndReferences();
    void pasteTakesAnyComponentNameAndRefusesForms_data();
    void pasteTakesAnyComponentNameAndRefusesForms();
    void renameChecksTheName_data();
    void renameChecksTheName();
    void shownForEditingIsAViewTheLayoutNeverHolds();
    void runShowsTheEditedFormAndLeavesTheDesignAlone();
    void picturesStayFilesBesideTheLayout();
    void boardSizeIsStoredAsItsScaleKeepsIt();
    void visiblePanelStaysVisibleInTheLayout();
    void storedZoomLeavesTheDesignedBoardAlone_data();
    void storedZoomLeavesTheDesignedBoardAlone();

private:
    // One set of copies serves every test and is made when the test object is constructed. Several
    // tests read the settings layout copy as the original, so a test that saves it must leave its
    // bytes as they were.
    LayoutCopies m_files;
};

void TstDesignDocument::initTestCase()
{
    // Switches QStandardPaths to its test locations before anything asks for one. The designer's
    // and the settings program's classes are then registered, because open builds components by
    // class name and fails on names it does not know.
    QStandardPaths::setTestModeEnabled(true);
    registerDesignerClasses();
    settingsProgram().registerClasses();
    // The copies were made in the constructor; if the temporary folder could not be made, every
    // path below points nowhere.
    QVERIFY(m_files.isValid());
}

void TstDesignDocument::formIsDesignedNotRun()
{
    const auto document = DesignDocument::open(m_files.settingsLayout());
    QCOMPARE(document->layoutClass(), QStringLiteral("TMainForm"));
    tk::LayoutMainWindow *form = document->form();
    // The form and every control and supporter below it are in design mode: the whole tree was
    // read for designing, not only its top.
    QVERIFY(tk::isDesigning(form));
    for (QObject *object : form->findChildren<QObject *>()) {
        if (object->inherits("tk::Control") || object->inherits("TSetupSupporter"))
            QVERIFY2(tk::isDesigning(object), qPrintable(object->objectName()));
    }
    // The handlers are names only: nothing of the program runs, even when the form is shown
    // and activated.
    const QVariant activate = form->property("OnActivate");
    // The stored OnActivate value is looked up by its meta type to find how this kind of handler
    // is read; it names FormActivate yet cannot be called.
    const tk::EventTypes::Kind *kind = tk::EventTypes::find(activate.metaType());
    QCOMPARE(kind->handlerName(activate), QByteArray("FormActivate"));
    QVERIFY(!kind->isCallable(activate));

    DesignSurface surface;
    surface.setDocument(document.get());
    surface.show();
    // The checks below wait for painting, which only an exposed window gets, and activation is
    // what starts a running form's supporter.
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    surface.activateWindow();
    QTRY_VERIFY(surface.isActiveWindow());
    // Painted as designed: the board keeps its size, the panel has hidden itself, and no
    // highlight prepared a look or a menu entry.
    auto *board = component<TBoardImage>(*document, "BoardImage1");
    QTRY_VERIFY(board->positionRecorded());
    // 600 by 407 at 134, 74 is the board as the layout copy gives it; later tests build their
    // sizes on these numbers.
    QCOMPARE(board->geometry(), QRect(134, 74, 600, 407));
    auto *panel = component<TRadioPanel>(*document, "infoPanel");
    QVERIFY(!panel->isVisible());
    for (const char *name : {"HeaderHighlight1", "HeaderHighlight2", "HeaderHighlight3"}) {
        auto *highlight = component<TBoardHighlight>(*document, name);
        // Waits for the idle bitmap, which shows that the highlight has painted, before checking
        // that painting prepared nothing more.
        QTRY_VERIFY(!highlight->idleBitmap().isNull());
        QVERIFY(!highlight->isPrepared());
        QVERIFY(!highlight->popupForm());
    }
    auto *menu = component<TMainMenu>(*document, "MainMenu1");
    QCOMPARE(menu->actions().size(), 2); // &File and &Help, no category menu
    auto *supporter = component<TSetupSupporter>(*document, "SetSup");
    // No help form, header label or running timer: the supporter's start, which the running form
    // shows, never happened here.
    QVERIFY(!supporter->helpForm());
    QVERIFY(!supporter->headerLabel());
    QVERIFY(!supporter->timerRunning());
    QCOMPARE(form->geometry(), QRect(215, 189, 831, 645));
    // The surface lets go of the document before either is destroyed; every test that shows a
    // surface ends this way.
    surface.setDocument(nullptr);
}

void TstDesignDocument::unchangedLayoutSavesToTheSameBytes_data()
{
    // Both card programs' layouts; each row runs the test below once with its path.
    QTest::addColumn<QString>("path");
    QTest::newRow("Settings") << m_files.settingsLayout();
    QTest::newRow("AnalogSettings") << m_files.analogLayout();
}

void TstDesignDocument::unchangedLayoutSavesToTheSameBytes()
{
    QFETCH(QString, path);
    const QByteArray original = LayoutCopies::read(path);
    // An empty read would mean the copy is missing, and the byte comparison below would then pass
    // on two empty texts.
    QVERIFY(!original.isEmpty());
    const auto document = DesignDocument::open(path);
    // Shown and painted first: design-time painting must not change what is stored.
    DesignSurface surface;
    surface.setDocument(document.get());
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    // Lets pending paint and layout events run, so that anything painting would change is changed
    // before the save.
    QCoreApplication::processEvents();
    document->save();
    // The lines first, so that a difference reads as one.
    const QPair<QStringList, QStringList> none;
    QCOMPARE(lineDifference(original, LayoutCopies::read(path)), none);
    // The line comparison ignores order; this one also catches the same lines written in another
    // order.
    QCOMPARE(LayoutCopies::read(path), original);
    // Saving an unchanged document leaves it unmodified.
    QVERIFY(!document->isModified());
    surface.setDocument(nullptr);
}

void TstDesignDocument::unreadableLayoutMakesNothing_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<QStringList>("named");

    // Each row swaps one exact fragment of the layout for a broken one. named lists what the error
    // message must mention besides the file's path, such as the component and the property at
    // fault.
    QTest::newRow("broken JSON") << QByteArray("\"Left\": 160,") << QByteArray("\"Left\": 160,,") << QStringList{"line", "column"};
    QTest::newRow("unknown property") << QByteArray("\"Left\": 160, \"Top\": 80,") << QByteArray("\"Left\": 160, \"Shape\": 3, \"Top\": 80,")
                                      << QStringList{"HeaderHighlight1", "Shape"};
    // Nowhere1 names no component, so BoardImage1's First points at nothing.
    QTest::newRow("dangling reference") << QByteArray("\"First\": \"HeaderHighlight1\"") << QByteArray("\"First\": \"Nowhere1\"")
                                        << QStringList{"BoardImage1", "First", "Nowhere1"};
    QTest::newRow("unknown class") << QByteArray("\"class\": \"TSetupSupporter\"") << QByteArray("\"class\": \"TSetupHelper\"")
                                   << QStringList{"SetSup", "TSetupHelper"};
}

void TstDesignDocument::unreadableLayoutMakesNothing()
{
    QFETCH(QByteArray, change);
    QFETCH(QByteArray, replacement);
    QFETCH(QStringList, named);
    QByteArray text = LayoutCopies::read(m_files.settingsLayout());
    // The fragment must occur exactly once, so the replacement breaks the layout in one known
    // place and the names in the message belong to that place.
    QCOMPARE(text.count(change), 1);
    text.replace(change, replacement);
    const QString path = m_files.path(QStringLiteral("settings/broken.json"));
    LayoutCopies::write(path, text);
    // Counts the top-level widgets before the open, so that a window made and left behind by a
    // failed read shows up as a difference.
    const int windowsBefore = QApplication::topLevelWidgets().size();
    try {
        // open must throw tk::ToolkitError: returning at all fails the test, and any other
        // exception escapes the catch.
        DesignDocument::open(path);
        QFAIL("a broken layout was opened");
    } catch (const tk::ToolkitError &error) {
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        for (const QString &name : named)
            QVERIFY2(error.message().contains(name), qPrintable(error.message()));
    }
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
}

void TstDesignDocument::unreadablePictureOpensEmptyAndKeepsItsReference_data()
{
    // file is the name the layout will give its picture. contents, when not empty, are written
    // under that name, so the row with empty contents leaves the file missing.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("missing") << QByteArray("gone.jpg") << QByteArray();
    // Bytes that do not make a readable picture.
    QTest::newRow("corrupt") << QByteArray("broken.jpg") << QByteArray("\xff\xd8\xff not a JPEG at all");
}

// A layout whose photograph is gone opens to be repaired, not refused.
void TstDesignDocument::unreadablePictureOpensEmptyAndKeepsItsReference()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, contents);
    QByteArray text = LayoutCopies::read(m_files.settingsLayout());
    // Every quoted card.jpg reference becomes the row's file name; text is then the layout as it
    // must be written back while the picture stays unreadable.
    text.replace("\"card.jpg\"", "\"" + file + "\"");
    const QString path = m_files.path(QStringLiteral("settings/repair.json"));
    LayoutCopies::write(path, text);
    if (!contents.isEmpty())
        LayoutCopies::write(m_files.path(QStringLiteral("settings/") + QString::fromLatin1(file)), contents);
    const auto document = DesignDocument::open(path);
    // The open collects one problem instead of throwing, and that problem names the component, the
    // property and the file.
    QCOMPARE(document->problems().size(), 1);
    for (const QString &named : {QStringLiteral("BoardImage1"), QStringLiteral("Picture"), QString::fromLatin1(file)})
        QVERIFY2(document->problems().first().contains(named), qPrintable(document->problems().first()));
    auto *board = component<TBoardImage>(*document, "BoardImage1");
    QVERIFY(!board->picture()->hasGraphic());
    // Saved untouched, the reference stays as it was.
    QCOMPARE(document->layoutText(), text);
    // The unreadable reference is still among the properties the layout stores for the board.
    QVERIFY(document->storedProperties(board).contains(QStringLiteral("Picture")));
    // A picture chosen repairs it.
    document->setPicture(board, "Picture", m_files.path(QStringLiteral("settings/card.jpg")));
    QVERIFY(board->picture()->hasGraphic());
    // With card.jpg chosen, the layout is byte for byte the unchanged copy again.
    QCOMPARE(document->layoutText(), LayoutCopies::read(m_files.settingsLayout()));
    document->undoStack()->undo();
    QCOMPARE(document->layoutText(), text);

    // Reset after a chosen picture leaves none, and undo gives back the chosen one, then the
    // unreadable reference.
    document->setPicture(board, "Picture", m_files.path(QStringLiteral("settings/card.jpg")));
    document->resetProperty({board}, "Picture");
    QVERIFY(!document->layoutText().contains(file));
    QVERIFY(!document->layoutText().contains("card.jpg"));
    document->undoStack()->undo();
    // The first undo takes back the reset and gives the chosen card.jpg; the second takes back the
    // choice and gives the unreadable reference.
    QCOMPARE(document->layoutText(), LayoutCopies::read(m_files.settingsLayout()));
    document->undoStack()->undo();
    QCOMPARE(document->layoutText(), text);
    // Redo twice replays the choice, then the reset.
    document->undoStack()->redo();
    document->undoStack()->redo();
    QVERIFY(!document->layoutText().contains(file));
    document->undoStack()->undo();
    document->undoStack()->undo();
    QCOMPARE(document->layoutText(), text);

    // Reset of the picture still unreadable drops its reference, as a step of its own.
    const int steps = document->undoStack()->index();
    document->resetProperty({board}, "Picture");
    // Exactly one step, even though no picture is loaded to reset.
    QCOMPARE(document->undoStack()->index(), steps + 1);
    QVERIFY(!document->layoutText().contains(file));
    QVERIFY(!document->storedProperties(board).contains(QStringLiteral("Picture")));
    document->undoStack()->undo();
    QCOMPARE(document->layoutText(), text);
    QVERIFY(document->storedProperties(board).contains(QStringLiteral("Picture")));
}

void TstDesignDocument::moveIsOneStepAndUndoGivesTheFileBack()
{
    const QByteArray original = LayoutCopies::read(m_files.settingsLayout());
    const auto document = DesignDocument::open(m_files.settingsLayout());
    auto *highlight = component<TBoardHighlight>(*document, "HeaderHighlight2");
    const QRect before = highlight->geometry();
    // A drag arrives in many steps and is stored as one.
    const int gesture = 7;
    // Five moves of 4 pixels each, 20 in all. Each reports the previous position as its start and
    // the same gesture number 7, and the count check then expects one step. Left goes from 416 to
    // 436 below.
    for (int dx = 4; dx <= 20; dx += 4) {
        highlight->setBounds(before.translated(dx, 0));
        document->moved({{highlight, before.translated(dx - 4, 0), highlight->geometry()}}, gesture, QStringLiteral("Move"));
    }
    QCOMPARE(document->undoStack()->count(), 1);
    QVERIFY(document->isModified());
    const auto [removed, added] = lineDifference(original, document->layoutText());
    // Only this component's geometry line differs. The leading spaces are the indentation at that
    // depth, so the comparison checks that too.
    QCOMPARE(removed, QStringList{QStringLiteral("            \"Left\": 416, \"Top\": 72, \"Width\": 33, \"Height\": 225,")});
    QCOMPARE(added, QStringList{QStringLiteral("            \"Left\": 436, \"Top\": 72, \"Width\": 33, \"Height\": 225,")});
    // Saved with the move, then undone: the document counts as modified again, since the file now
    // holds the move.
    document->save();
    document->undoStack()->undo();
    QCOMPARE(highlight->geometry(), before);
    QVERIFY(document->isModified());
    document->save();
    // Saving the undone state gives back the original bytes.
    QCOMPARE(LayoutCopies::read(m_files.settingsLayout()), original);
    document->undoStack()->redo();
    // Redo restores the end of the whole drag, not of its last 4-pixel part.
    QCOMPARE(highlight->geometry(), before.translated(20, 0));
}

void TstDesignDocument::panelSetterSpeaksAndOneStepHoldsAllItChanged()
{
    const auto document = DesignDocument::open(m_files.settingsLayout());
    auto *header1 = component<TBoardHighlight>(*document, "HeaderHighlight1");
    auto *header2 = component<TBoardHighlight>(*document, "HeaderHighlight2");
    auto *header3 = component<TBoardHighlight>(*document, "HeaderHighlight3");
    auto *infoPanel = component<TRadioPanel>(*document, "infoPanel");
    auto *board = component<TBoardImage>(*document, "BoardImage1");
    // Another group with a panel of its own, and a panel nobody uses.
    TRadioPanel *used = componentfactory::infoPanel({QStringLiteral("used")}, document->form(), document->keeping());
    document->add(used, document->form(), QStringLiteral("Add"));
    TBoardHighlight *other = componentfactory::highlight(htSettings, QPoint(50, 50), document->form(), document->keeping());
    document->add(other, board, QStringLiteral("Add"));
    {
        // Records the boxes shown while it exists; here none may appear, since used is still free.
        ScriptedMessageBoxes boxes;
        document->setProperty(other, "RadioPanel", QVariant::fromValue(used));
        QCOMPARE(boxes.shown().size(), 0);
    }
    TRadioPanel *unused = componentfactory::infoPanel({QStringLiteral("new")}, document->form(), document->keeping());
    document->add(unused, document->form(), QStringLiteral("Add"));
    // Every step so far is an add or the free assignment; the checks below count against this
    // index.
    const int steps = document->undoStack()->index();

    {
        ScriptedMessageBoxes boxes;
        // used now belongs to other, and the box calls them RadioPanel1 and BoardHighlight1, the
        // names the document gave them when they were added.
        document->setProperty(header1, "RadioPanel", QVariant::fromValue(used));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().text, QStringLiteral("RadioPanel1 has already been assigned to BoardHighlight1."));
        QVERIFY(boxes.shown().first().flags & tk::MB_ICONERROR);
        // Refused: header1 keeps infoPanel and no step is pushed.
        QCOMPARE(header1->radioPanel(), infoPanel);
        QCOMPARE(document->undoStack()->count(), steps);
    }
    {
        // The answers are used in order: yes for HeaderHighlight2, no for HeaderHighlight3, the
        // order in which the two questions are asked.
        ScriptedMessageBoxes boxes({tk::IDYES, tk::IDNO});
        document->setProperty(header1, "RadioPanel", QVariant::fromValue(unused));
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown().at(0).text,
                 QStringLiteral("HeaderHighlight1's RadioPanel property changed. Synchronize linked component HeaderHighlight2?"));
        QCOMPARE(boxes.shown().at(1).text,
                 QStringLiteral("HeaderHighlight1's RadioPanel property changed. Synchronize linked component HeaderHighlight3?"));
        QCOMPARE(header1->radioPanel(), unused);
        QCOMPARE(header2->radioPanel(), unused);
        QCOMPARE(header3->radioPanel(), infoPanel);
        // header1's change and the synchronised header2 make one step together.
        QCOMPARE(document->undoStack()->index(), steps + 1);
    }
    {
        // Undo and redo put the values back without asking again.
        ScriptedMessageBoxes boxes;
        document->undoStack()->undo();
        QCOMPARE(header1->radioPanel(), infoPanel);
        QCOMPARE(header2->radioPanel(), infoPanel);
        document->undoStack()->redo();
        QCOMPARE(header1->radioPanel(), unused);
        QCOMPARE(header2->radioPanel(), unused);
        QCOMPARE(header3->radioPanel(), infoPanel);
        QCOMPARE(boxes.shown().size(), 0);
    }
}

void TstDesignDocument::addedComponentsAreNamedAndComeBackWithRedo()
{
    const auto document = DesignDocument::open(m_files.settingsLayout());
    auto *board = component<TBoardImage>(*document, "BoardImage1");
    auto *header2 = component<TBoardHighlight>(*document, "HeaderHighlight2");
    QList<QObject *> added;
    // One highlight of each type, each centred on 300, 200 on the board. The names come from the
    // class, so they are BoardHighlight1 to 3 whatever their type.
    for (THighlightType kind : {htOptions, htSettings, htCalibration}) {
        TBoardHighlight *highlight = componentfactory::highlight(kind, QPoint(300, 200), document->form(), document->keeping());
        document->add(highlight, board, QStringLiteral("Add"));
        added.append(highlight);
    }
    // A highlight linked with header2 takes the next number, BoardHighlight4, and shares header2's
    // panel.
    TBoardHighlight *linked = componentfactory::linkedHighlight(header2, QPoint(100, 100), document->form(), document->keeping());
    document->add(linked, board, QStringLiteral("Add"));
    TRadioPanel *panel = componentfactory::infoPanel({QStringLiteral("first"), QStringLiteral("second")}, document->form(), document->keeping());
    document->add(panel, document->form(), QStringLiteral("Add"));

    QCOMPARE(added.at(0)->objectName(), QStringLiteral("BoardHighlight1"));
    QCOMPARE(added.at(1)->objectName(), QStringLiteral("BoardHighlight2"));
    QCOMPARE(added.at(2)->objectName(), QStringLiteral("BoardHighlight3"));
    QCOMPARE(linked->objectName(), QStringLiteral("BoardHighlight4"));
    QCOMPARE(panel->objectName(), QStringLiteral("RadioPanel1"));
    QCOMPARE(static_cast<TBoardHighlight *>(added.at(2))->highlightType(), htCalibration);
    QCOMPARE(static_cast<TBoardHighlight *>(added.at(0))->geometry().center(), QPoint(300, 200));
    QVERIFY(linked->isLinkedWith(header2));
    QCOMPARE(linked->radioPanel(), header2->radioPanel());
    QVERIFY(tk::isDesigning(linked));
    // Only the last added component is selected.
    QCOMPARE(document->selection()->items(), QList<QObject *>{panel});

    // What was added is written, and reads back as the same components.
    const QByteArray text = document->layoutText();
    const QString copy = m_files.path(QStringLiteral("settings/added.json"));
    // Written to a file of its own and opened again; the reread layout must give back the same
    // text.
    LayoutCopies::write(copy, text);
    const auto reread = DesignDocument::open(copy);
    auto *rereadLinked = component<TBoardHighlight>(*reread, "BoardHighlight4");
    QVERIFY(rereadLinked);
    QCOMPARE(rereadLinked->geometry(), linked->geometry());
    // The linked highlight's panel reads back as infoPanel, header2's own panel.
    QCOMPARE(rereadLinked->radioPanel()->objectName(), QStringLiteral("infoPanel"));
    QCOMPARE(component<TRadioPanel>(*reread, "RadioPanel1")->lines(), QStringList({"first", "second"}));
    QCOMPARE(reread->layoutText(), text);

    // Five adds made five steps; undoing them all gives an unmodified document and the copy's
    // exact bytes.
    for (int i = 0; i < 5; ++i)
        document->undoStack()->undo();
    QVERIFY(!document->isModified());
    QCOMPARE(document->layoutText(), LayoutCopies::read(m_files.settingsLayout()));
    QVERIFY(!document->form()->findChild<QObject *>(QStringLiteral("BoardHighlight1")));
    // Redo gives back the same objects, not new ones, as the pointer comparison below checks.
    for (int i = 0; i < 5; ++i)
        document->undoStack()->redo();
    QCOMPARE(component<TBoardHighlight>(*document, "BoardHighlight4"), linked);
    QCOMPARE(document->layoutText(), text);
}

void TstDesignDocument::deleteAndUndoRestorePlaceAndReferences()
{
    const QByteArray original = LayoutCopies::read(m_files.settingsLayout());
    const auto document = DesignDocument::open(m_files.settingsLayout());
    auto *board = component<TBoardImage>(*document, "BoardImage1");
    auto *header1 = component<TBoardHighlight>(*document, "HeaderHighlight1");
    auto *header2 = component<TBoardHighlight>(*document, "HeaderHighlight2");
    auto *panel = component<TRadioPanel>(*document, "infoPanel");
    // header1 is the board's First and infoPanel is header2's panel, so removing both must clear
    // the references that the remaining components hold.
    document->selection()->set({header1, panel});
    // The board's parent, its parent widget and the form itself are not removable, so nothing is
    // left of them.
    QCOMPARE(document->removable({board->parent(), board->parentWidget(), document->form()}), QList<QObject *>{});
    document->remove(document->selection()->items());
    // Two components removed in one step.
    QCOMPARE(document->undoStack()->count(), 1);
    QVERIFY(!board->first());
    QVERIFY(!header2->radioPanel());
    QVERIFY(document->selection()->isEmpty());
    QVERIFY(!document->form()->findChild<QObject *>(QStringLiteral("HeaderHighlight1")));
    const QByteArray without = document->layoutText();
    QVERIFY(!without.contains("HeaderHighlight1"));
    QVERIFY(!without.contains("infoPanel"));

    document->undoStack()->undo();
    QCOMPARE(board->first(), header1);
    QCOMPARE(header2->radioPanel(), panel);
    // Undo puts header1 back at its place among the board's children, right before header2, not at
    // the end.
    QCOMPARE(board->children().indexOf(header1), board->children().indexOf(header2) - 1);
    QCOMPARE(document->layoutText(), original);
    document->undoStack()->redo();
    QCOMPARE(document->layoutText(), without);
}

void TstDesignDocument::renameChecksTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    // problem is the message rename must return; empty means the name is accepted.
    QTest::newRow("free") << "DipSwitch1" << "";
    QTest::newRow("same") << "HeaderHighlight3" << "";
    // Names clash whatever their case.
    QTest::newRow("taken, whatever the case") << "headerhighlight1" << "A component named headerhighlight1 already exists.";
    // The form's own name counts as taken too.
    QTest::newRow("the form's") << "MAINFORM" << "A component named MAINFORM already exists.";
    QTest::newRow("not an identifier") << "3rd" << "3rd is not a valid component name.";
    // The empty name is quoted as nothing, so the message starts with a space.
    QTest::newRow("empty") << "" << " is not a valid component name.";
}

void TstDesignDocument::renameChecksTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    const auto document = DesignDocument::open(m_files.settingsLayout());
    auto *header3 = component<TBoardHighlight>(*document, "HeaderHighlight3");
    QCOMPARE(document->rename(header3, name), problem);
    // A rename to the name it already has gives no message and no step; only a real change makes
    // one.
    const bool renamed = problem.isEmpty() && name != QLatin1String("HeaderHighlight3");
    QCOMPARE(header3->objectName(), renamed ? name : QStringLiteral("HeaderHighlight3"));
    QCOMPARE(document->undoStack()->count(), renamed ? 1 : 0);
    if (renamed) {
        document->undoStack()->undo();
        QCOMPARE(header3->objectName(), QStringLiteral("HeaderHighlight3"));
    }
}

void TstDesignDocument::pasteTakesAnyComponentNameAndRefusesForms_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    // Names of the stand-ins an earlier paste read its components onto.
    QTest::newRow("highlight ClipboardBoard") << "HeaderHighlight2" << QString() << "ClipboardBoard" << false;
    QTest::newRow("panel ClipboardForm") << "infoPanel" << QString() << "ClipboardForm" << false;
    QTest::newRow("the kit's form") << QString() << "TSetupForm" << "SetupForm1" << true;
    QTest::newRow("a program's form") << QString() << "TMainForm" << "MainForm2" << true;
}

// Whatever the copied components are called they paste; a form is no component to paste.
void TstDesignDocument::pasteTakesAnyComponentNameAndRefusesForms()
{
    QFETCH(QString, copied);
    QFETCH(QString, className);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    const auto document = DesignDocument::open(m_files.settingsLayout());
    QJsonObject clip;
    QJsonObject entry;
    if (!copied.isEmpty()) {
        // copy gives clipboard JSON for the one component; the first entry of its components array
        // is the one rewritten below.
        clip = QJsonDocument::fromJson(document->copy({component<QObject>(*document, copied.toLatin1().constData())})).object();
        entry = clip.value(QStringLiteral("components")).toArray().first().toObject();
    } else {
        // A hand-made entry holding only a class, not placed on the board.
        entry.insert(QStringLiteral("onBoard"), false);
        entry.insert(QStringLiteral("component"), QJsonObject{{QStringLiteral("class"), className}});
    }
    // The name goes into the component object inside the entry, and the entry then replaces the
    // whole components array, so the clip holds exactly one.
    QJsonObject node = entry.value(QStringLiteral("component")).toObject();
    node.insert(QStringLiteral("name"), name);
    entry.insert(QStringLiteral("component"), node);
    clip.insert(QStringLiteral("components"), QJsonArray{entry});
    const QByteArray data = QJsonDocument(clip).toJson();
    const int windowsBefore = QApplication::topLevelWidgets().size();
    try {
        const QList<QObject *> pasted = document->paste(data);
        QVERIFY(!refused);
        QCOMPARE(pasted.size(), 1);
        QCOMPARE(pasted.first()->objectName(), name);
        // A paste is one undo step.
        QCOMPARE(document->undoStack()->count(), 1);
    } catch (const tk::ToolkitError &error) {
        QVERIFY2(refused, qPrintable(error.message()));
        QVERIFY2(error.message().contains(className) && error.message().contains(name), qPrintable(error.message()));
        // A refused paste leaves no step.
        QCOMPARE(document->undoStack()->count(), 0);
    }
    // A refused form must not leave a window behind either.
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
}

void TstDesignDocument::shownForEditingIsAViewTheLayoutNeverHolds()
{
    const QByteArray original = LayoutCopies::read(m_files.settingsLayout());
    const auto document = DesignDocument::open(m_files.settingsLayout());
    DesignSurface surface;
    surface.setDocument(document.get());
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    auto *panel = component<TRadioPanel>(*document, "infoPanel");
    // Hidden, as the layout has it.
    QTRY_VERIFY(!panel->isVisible());
    document->setShownForEditing(panel, true);
    // It hides itself once more at its first paint while designed; it is shown again.
    QTRY_VERIFY(panel->isVisible() && panel->isDesignHidden());
    QCoreApplication::processEvents();
    QTRY_VERIFY(panel->isVisible());
    // Showing for editing is not stored: the layout and the modified flag stay as they were.
    QCOMPARE(document->layoutText(), original);
    QVERIFY(panel->isVisible());
    QVERIFY(!document->isModified());
    // Giving it Visible is the layout's own again.
    document->setProperty(panel, "Visible", true);
    // Setting Visible through the document ends showing for editing and writes Visible into the
    // layout.
    QVERIFY(!document->isShownForEditing(panel));
    QVERIFY(document->layoutText().contains("\"Visible\": true"));
    document->undoStack()->undo();
    QVERIFY(!panel->isVisible());
    QCOMPARE(document->layoutText(), original);
    surface.setDocument(nullptr);
}

void TstDesignDocument::runShowsTheEditedFormAndLeavesTheDesignAlone()
{
    const auto document = DesignDocument::open(m_files.settingsLayout());
    auto *header2 = component<TBoardHighlight>(*document, "HeaderHighlight2");
    // Moved 20 pixels and pushed as one step, so the running form can be checked for the edited
    // geometry.
    const QRect moved = header2->geometry().translated(20, 0);
    const QRect before = header2->geometry();
    header2->setBounds(moved);
    document->moved({{header2, before, moved}}, 1, QStringLiteral("Move"));
    const QByteArray designed = document->layoutText();
    const int steps = document->undoStack()->index();

    FakePlatform platform;
    FormRunner runner;
    runner.run(*document);
    tk::LayoutMainWindow *running = runner.running();
    QVERIFY(running);
    QVERIFY(qobject_cast<TMainForm *>(running));
    // The running form is a TMainForm of its own, out of design mode.
    QVERIFY(!tk::isDesigning(running));
    // It carries the unsaved move.
    QCOMPARE(running->findChild<TBoardHighlight *>(QStringLiteral("HeaderHighlight2"))->geometry(), moved);
    QVERIFY(QTest::qWaitForWindowExposed(running));
    running->activateWindow();
    // It runs as the program: the supporter starts at the first activation.
    auto *supporter = running->findChild<TSetupSupporter *>();
    QTRY_VERIFY(supporter->headerLabel());
    // The designed form's supporter stays unstarted.
    QVERIFY(!component<TSetupSupporter>(*document, "SetSup")->headerLabel());

    QSignalSpy finished(&runner, &FormRunner::finished);
    // The QPointer turns null once the closed form is deleted, and QTRY_VERIFY waits for that.
    QPointer<tk::LayoutMainWindow> guard(running);
    running->close();
    QTRY_VERIFY(!guard);
    QCOMPARE(finished.size(), 1);
    // Closing the running form has not started the application's shutdown.
    QVERIFY(!QCoreApplication::closingDown());
    QCOMPARE(document->layoutText(), designed);
    // The run adds no step and changes nothing stored.
    QCOMPARE(document->undoStack()->count(), steps);
    QVERIFY(tk::isDesigning(header2));
}

void TstDesignDocument::picturesStayFilesBesideTheLayout()
{
    const auto document = DesignDocument::open(m_files.settingsLayout());
    auto *board = component<TBoardImage>(*document, "BoardImage1");
    // Saved into another folder: the photograph goes with it.
    const QString elsewhere = m_files.path(QStringLiteral("elsewhere/mainform.json"));
    QDir().mkpath(QFileInfo(elsewhere).absolutePath());
    // saveAs moves the document to the new path, so the saves further down write there.
    document->saveAs(elsewhere);
    // The photograph is copied beside the new layout, and the layout text stays byte for byte the
    // same, still naming card.jpg alone.
    QCOMPARE(LayoutCopies::read(m_files.path(QStringLiteral("elsewhere/card.jpg"))),
             LayoutCopies::read(m_files.path(QStringLiteral("settings/card.jpg"))));
    QCOMPARE(LayoutCopies::read(elsewhere), LayoutCopies::read(m_files.settingsLayout()));

    // A new picture: taken by name, the size follows it (AutoSize is off here: it does not),
    // and the step undoes it.
    const QString analogPhoto = m_files.path(QStringLiteral("analog/nva1616.jpg"));
    document->setPicture(board, "Picture", analogPhoto);
    // The layout keeps only the file name, not the analog folder's path.
    QCOMPARE(board->picture()->layoutFileName(), QStringLiteral("nva1616.jpg"));
    document->save();
    QVERIFY(LayoutCopies::read(elsewhere).contains("{ \"file\": \"nva1616.jpg\" }"));
    // Saving copies the new picture beside the layout too.
    QVERIFY(QFileInfo::exists(m_files.path(QStringLiteral("elsewhere/nva1616.jpg"))));
    document->undoStack()->undo();
    QCOMPARE(board->picture()->layoutFileName(), QStringLiteral("card.jpg"));
    // A different file of the same name already there: the data goes inline instead.
    LayoutCopies::write(m_files.path(QStringLiteral("elsewhere/card.jpg")), "something else");
    document->save();
    const QByteArray text = LayoutCopies::read(elsewhere);
    QVERIFY(!text.contains("card.jpg"));
    QVERIFY(text.contains("\"data\""));
    // The file already there is left untouched.
    QCOMPARE(LayoutCopies::read(m_files.path(QStringLiteral("elsewhere/card.jpg"))), QByteArray("something else"));

    // A picture kept in a folder of its own beside the layout, saved where that folder cannot
    // be made (a file takes its name): saved whole all the same, the picture inside it, and
    // Save As is told which picture went there.
    const QString nested = m_files.path(QStringLiteral("nested/mainform.json"));
    QDir().mkpath(m_files.path(QStringLiteral("nested/pictures")));
    QFile::copy(m_files.path(QStringLiteral("settings/card.jpg")), m_files.path(QStringLiteral("nested/pictures/card.jpg")));
    LayoutCopies::write(nested, LayoutCopies::read(m_files.settingsLayout()).replace("\"card.jpg\"", "\"pictures/card.jpg\""));
    const auto withFolder = DesignDocument::open(nested);
    const QString blocked = m_files.path(QStringLiteral("blocked/mainform.json"));
    QDir().mkpath(QFileInfo(blocked).absolutePath());
    // A file named pictures keeps the folder from being made.
    LayoutCopies::write(m_files.path(QStringLiteral("blocked/pictures")), "a file, not a folder");
    // saveAs returns the pictures it had to put inside the layout; each entry starts with the
    // reference and an opening parenthesis.
    const QStringList inside = withFolder->saveAs(blocked);
    QCOMPARE(inside.size(), 1);
    QVERIFY2(inside.first().startsWith(QStringLiteral("pictures/card.jpg (")), qPrintable(inside.first()));
    const QByteArray saved = LayoutCopies::read(blocked);
    QVERIFY(!saved.contains("pictures/card.jpg"));
    QVERIFY(saved.contains("\"data\""));
    QCOMPARE(LayoutCopies::read(m_files.path(QStringLiteral("blocked/pictures"))), QByteArray("a file, not a folder"));
    // The layout saved opens with the picture it had.
    const auto reopened = DesignDocument::open(blocked);
    // The data inside the layout reads back as the same image.
    QCOMPARE(component<TBoardImage>(*reopened, "BoardImage1")->picture()->image(),
             component<TBoardImage>(*withFolder, "BoardImage1")->picture()->image());
}

void TstDesignDocument::boardSizeIsStoredAsItsScaleKeepsIt()
{
    const QByteArray original = LayoutCopies::read(m_files.settingsLayout());
    const auto document = DesignDocument::open(m_files.settingsLayout());
    DesignSurface surface;
    surface.setDocument(document.get());
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    auto *board = component<TBoardImage>(*document, "BoardImage1");
    QTRY_VERIFY(board->positionRecorded());

    // A height the proportions refuse: it ends as it was, and nothing is left to undo.
    document->setProperty(board, "Height", 500);
    // The proportions hold the height at 407 for a width of 600, so 500 is turned back and neither
    // a step nor a modification remains.
    QCOMPARE(board->height(), 407);
    QCOMPARE(document->undoStack()->count(), 0);
    QVERIFY(!document->isModified());

    // A new width takes its height along, in the same step.
    document->setProperty(board, "Width", 700);
    // Height follows width at 600 to 407: 700 × 407 / 600 = 474.8, rounded to 475.
    QCOMPARE(board->size(), QSize(700, 475));
    QCOMPARE(document->undoStack()->count(), 1);
    // Checked together with the line break and indentation between the two, so that the pair is
    // written side by side.
    QVERIFY(document->layoutText().contains("\"Width\": 700,\n        \"Height\": 475,"));
    document->undoStack()->undo();
    QCOMPARE(board->size(), QSize(600, 407));
    QCOMPARE(document->layoutText(), original);

    // And a size given by the handles.
    board->setBounds(QRect(134, 74, 500, 407));
    // A handle drag to width 500, reported with gesture 0; the height becomes 500 × 407 / 600 =
    // 339.2, so 339.
    document->moved({{board, QRect(134, 74, 600, 407), board->geometry()}}, 0, QStringLiteral("Size"));
    QCOMPARE(board->size(), QSize(500, 339));
    document->undoStack()->undo();
    QCOMPARE(board->size(), QSize(600, 407));
    document->undoStack()->redo();
    QCOMPARE(board->size(), QSize(500, 339));
    // Undone again, so that the picture checks below start from 600 by 407.
    document->undoStack()->undo();

    // The picture it has already makes no step.
    const int steps = document->undoStack()->index();
    // The same card.jpg beside the layout makes no step.
    document->setPicture(board, "Picture", QFileInfo(m_files.settingsLayout()).dir().filePath(QStringLiteral("card.jpg")));
    QCOMPARE(document->undoStack()->index(), steps);

    // So does a picture of other proportions.
    const QString square = m_files.path(QStringLiteral("settings/square.jpg"));
    // A 50 by 50 picture made for the test.
    QImage(50, 50, QImage::Format_RGB32).save(square, "JPEG");
    document->setPicture(board, "Picture", square);
    // The width stays 600, and the height follows the picture's square proportions.
    QCOMPARE(board->size(), QSize(600, 600));
    QVERIFY(document->layoutText().contains("\"Width\": 600,\n        \"Height\": 600,"));
    document->undoStack()->undo();
    QCOMPARE(board->size(), QSize(600, 407));
    surface.setDocument(nullptr);
}

void TstDesignDocument::visiblePanelStaysVisibleInTheLayout()
{
    // An info panel hides itself at its first paint while designed; a layout that has one
    // visible must still have it so when it is written.
    QByteArray text = LayoutCopies::read(m_files.settingsLayout());
    // Adds Visible true after the panel's BevelOuter entry, so that the panel is visible in this
    // copy's layout.
    text.replace("\"BevelOuter\": \"bvNone\"", "\"BevelOuter\": \"bvNone\", \"Visible\": true");
    const QString path = m_files.path(QStringLiteral("settings/visible.json"));
    LayoutCopies::write(path, text);
    const auto document = DesignDocument::open(path);
    DesignSurface surface;
    surface.setDocument(document.get());
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    auto *panel = component<TRadioPanel>(*document, "infoPanel");
    // The panel first hides itself at paint and is then shown again.
    QTRY_VERIFY(panel->isDesignHidden());
    QTRY_VERIFY(panel->isVisible());
    // The self-hiding leaves the layout as it was read.
    QCOMPARE(document->layoutText(), text);
    QVERIFY(!document->isModified());
    // Hidden by the user, it stays hidden; shown again, it stays shown.
    document->setProperty(panel, "Visible", false);
    QCoreApplication::processEvents();
    QVERIFY(!panel->isVisible());
    // Once the user hides it, the Visible entry leaves the layout.
    QVERIFY(!document->layoutText().contains("\"Visible\": true"));
    document->setProperty(panel, "Visible", true);
    QVERIFY(document->layoutText().contains("\"Visible\": true"));

    // A panel the layout hides has never painted: shown by the user, it hides itself at its
    // first paint, and the user's value is kept all the same.
    const auto hidden = DesignDocument::open(m_files.settingsLayout());
    // The same surface now shows the layout copy in which the panel is hidden.
    surface.setDocument(hidden.get());
    auto *hiddenPanel = component<TRadioPanel>(*hidden, "infoPanel");
    // Waits for the board's paint, which shows the surface has painted the new document.
    QTRY_VERIFY(component<TBoardImage>(*hidden, "BoardImage1")->positionRecorded());
    // The hidden panel has not painted, so it has not hidden itself yet.
    QVERIFY(!hiddenPanel->isDesignHidden());
    hidden->setProperty(hiddenPanel, "Visible", true);
    QCoreApplication::processEvents();
    QVERIFY(hiddenPanel->isDesignHidden());
    QVERIFY(hiddenPanel->isVisible());
    // Showing it is one step, even though it hid itself in between.
    QCOMPARE(hidden->undoStack()->count(), 1);
    QVERIFY(hidden->layoutText().contains("\"Visible\": true"));
    hidden->undoStack()->undo();
    QVERIFY(!hiddenPanel->isVisible());
    surface.setDocument(nullptr);
}

// Expands to main(), which makes the application object and runs the private slots of
// TstDesignDocument in the order they are declared, each _data function before its test.
QTEST_MAIN(TstDesignDocument)
void TstDesignDocument::storedZoomLeavesTheDesignedBoardAlone_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::newRow("factor") << QStringLiteral("150");
    QTest::newRow("fit to window") << QStringLiteral("fit");
}

// The zoom the user chose for the running program is a way of looking at it: a board being
// designed stays at the size the layout gives it, or every edit would store zoomed sizes.
void TstDesignDocument::storedZoomLeavesTheDesignedBoardAlone()
{
    QFETCH(QString, zoom);
    // "150" gives factor 1.5, whose text is "150" again, and "fit" gives fit to window, whose text
    // is "fit", so load must give back the row's text.
    ZoomSetting::fromText(zoom).save();
    // However the test is left, a failed check's early return included, the default setting of 100
    // % is stored again.
    const auto restore = qScopeGuard([] { ZoomSetting().save(); });
    QCOMPARE(ZoomSetting::load().text(), zoom);

    const QByteArray original = LayoutCopies::read(m_files.settingsLayout());
    const auto document = DesignDocument::open(m_files.settingsLayout());
    DesignSurface surface;
    surface.setDocument(document.get());
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    auto *board = component<TBoardImage>(*document, "BoardImage1");
    QTRY_VERIFY(board->positionRecorded());
    // The board shows at factor 1 whatever zoom is stored, and keeps the layout's 600 by 407.
    QCOMPARE(board->zoom(), 1.0);
    QCOMPARE(board->size(), QSize(600, 407));
    document->setProperty(board, "Width", 700);
    // The width change still follows the proportions at factor 1: 475, not a zoomed height.
    QCOMPARE(board->size(), QSize(700, 475));
    document->undoStack()->undo();
    QCOMPARE(document->layoutText(), original);
    surface.setDocument(nullptr);
}

#include "tst_designdocument.moc"
