// Every kind of edit Setup Designer makes, over every kind of value a layout holds: made, undone
// and redone, the saved file is the original after undo and the edited one after redo, and
// every view (the component tree, the property editor, the desk) shows the document as it is
// after each step.

#include "programs/settings/settingsprogram.h"
#include "designer/componenttree.h"
#include "designer/designdocument.h"
#include "designer/designerclasses.h"
#include "designer/designerwindow.h"
#include "designer/designsurface.h"
#include "designer/formedits.h"
#include "designer/propertyeditor.h"
#include "designer/propertymodel.h"
#include "designer/selectionoverlay.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/radiopanel.h"
#include "tests/designer/designfixture.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/componentnames.h"
#include "toolkit/eventtypes.h"
#include "toolkit/layoutmainwindow.h"
#include "toolkit/layout/layoutvalues.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>
#include <QtTest>

#include <functional>

namespace {

// Looks up a descendant of the open document's form by object name and casts it to T. The result
// is null when no such name exists or when the object is not a T, so a renamed or removed
// component shows up as a null pointer.
template<class T = QObject>
T *component(DesignerWindow &window, const char *name)
{
    return window.document()->form()->findChild<T *>(QString::fromLatin1(name));
}

// Converts a JSON value into the plain value that the named property takes, through
// tk::plainValueFromJson and that property's QMetaProperty. The name must be a real property of
// the component's class, because indexOfProperty gives -1 for an unknown one.
QVariant jsonValue(QObject *component, const char *property, const QJsonValue &json)
{
    const QMetaObject *meta = component->metaObject();
    return tk::plainValueFromJson(meta->property(meta->indexOfProperty(property)), json);
}

// Sets the new bounds first, then reports the control's before and after rectangles to the
// document as a single step labelled "Move". The control already stands in its new place when the
// step is recorded, so the step holds both ends of the change.
void moveBy(DesignerWindow &window, const char *name, const QPoint &delta, const QSize &grow)
{
    auto *control = component<QWidget>(window, name);
    const QRect before = control->geometry();
    formedits::setBounds(control, QRect(before.topLeft() + delta, before.size() + grow));
    window.document()->moved({{control, before, control->geometry()}}, 0, QStringLiteral("Move"));
}

// One row of the data-driven test. It pairs a row name with a function that must leave exactly one
// step on the undo stack, because makeUndoRedo checks that the count is 1.
struct Edit
{
    // Used as the QTest row name, so every row needs a distinct name.
    const char *name;
    // Runs against a window whose layout is open and whose selection is HeaderHighlight2. Message
    // boxes are scripted to answer yes while it runs.
    std::function<void(DesignerWindow &)> make;
    // How many lines of the file the edit changes, where that is the point (the text of what
    // did not change is kept); -1 where it is not.
    int changedLines = -1;
};

// Compares two texts as bags of lines, ignoring order: each line of a that is also found in b is
// struck from both lists once, and the larger of the two leftover counts is returned. Example:
// "x\ny\nz" against "x\nq\nz" leaves y in one list and q in the other, so the result is 1. A line
// that only moved elsewhere counts as unchanged.
int changedLines(const QByteArray &a, const QByteArray &b)
{
    QStringList onlyA = QString::fromUtf8(a).split(QLatin1Char('\n'));
    QStringList onlyB = QString::fromUtf8(b).split(QLatin1Char('\n'));
    // The loop walks backwards, so removing the current entry never shifts an index that has not
    // been visited yet.
    for (qsizetype i = onlyA.size(); i-- > 0;) {
        if (onlyB.removeOne(onlyA.at(i)))
            onlyA.removeAt(i);
    }
    // A replaced line is left over on both sides, and an added or dropped line on one side only.
    // Taking the larger count therefore counts each change once.
    return int(qMax(onlyA.size(), onlyB.size()));
}

// One of each: the kinds of value a layout holds, and the commands.
const std::vector<Edit> &edits()
{
    // Built once and reached by index from the data rows, so a row's number is its position in
    // this table.
    static const std::vector<Edit> table{
        {"bool", [](DesignerWindow &w) { w.document()->setProperty(component(w, "HeaderHighlight1"), "CreatePopup", false); }},
        {"number", [](DesignerWindow &w) { w.document()->setProperty(component(w, "infoPanel"), "MemoHeight", 70); }},
        {"string that regroups", [](DesignerWindow &w) {
             // Gives HeaderHighlight3 a title of its own. In the tree it leaves the group it
             // shared, and checkViewsAgree then finds it under a group item that begins with the
             // new title.
             w.document()->setProperty(component(w, "HeaderHighlight3"), "Title", QStringLiteral("&Jumpers"));
         }},
        {"enum", [](DesignerWindow &w) {
             // Wrapped with QVariant::fromValue so that the property receives the enum's own type
             // and not a bare int.
             w.document()->setProperty(component(w, "HeaderHighlight1"), "HighlightType", QVariant::fromValue(htCalibration));
         }},
        {"set", [](DesignerWindow &w) {
             QObject *panel = component(w, "infoPanel");
             // A set is written as a JSON array of member names and converted through the
             // property's own type.
             w.document()->setProperty(panel, "FinalAnchors", jsonValue(panel, "FinalAnchors", QJsonArray{"akLeft", "akRight"}));
         }},
        {"reference", [](DesignerWindow &w) {
             // The value is a pointer to another component on the same form.
             w.document()->setProperty(component(w, "BoardImage1"), "First", QVariant::fromValue(component<TBoardHighlight>(w, "HeaderHighlight3")));
         }},
        {"picture", [](DesignerWindow &w) {
             // The picture's path is taken relative to the layout's folder, and it goes through
             // setPicture rather than setProperty.
             const QString photo = QFileInfo(w.document()->filePath()).dir().filePath(QStringLiteral("../analog/nva1616.jpg"));
             w.document()->setPicture(component(w, "BoardImage1"), "Picture", photo);
         }},
        {"size constraints", [](DesignerWindow &w) {
             QObject *board = component(w, "BoardImage1");
             // An object that holds only MinWidth; the other constraint fields are not given.
             w.document()->setProperty(board, "Constraints", jsonValue(board, "Constraints", QJsonObject{{"MinWidth", 100}}));
         }},
        {"lines", [](DesignerWindow &w) {
             // The value is a QStringList, one entry per line.
             w.document()->setProperty(component(w, "infoPanel"), "Lines", QStringList{QStringLiteral("one"), QStringLiteral("two")});
         }},
        {"colour", [](DesignerWindow &w) { w.document()->setProperty(component(w, "infoPanel"), "Color", QColor(Qt::red)); }},
        {"handler", [](DesignerWindow &w) {
             QObject *form = w.document()->form();
             const QVariant activate = form->property("OnActivate");
             // The current value's meta type finds the event kind, and the kind makes a value that
             // names FormShow. The pointer find returns is used without a check, so OnActivate's
             // type must be a registered event type.
             w.document()->setProperty(form, "OnActivate", tk::EventTypes::find(activate.metaType())->named("FormShow"));
         }},
        {"visible", [](DesignerWindow &w) { w.document()->setProperty(component(w, "infoPanel"), "Visible", true); }},
        {"reset to default", [](DesignerWindow &w) { w.document()->resetProperty({component(w, "infoPanel")}, "Lines"); }},
        {"several at once", [](DesignerWindow &w) {
             // The list overload sets both components in one step, which meets the rule that each
             // row adds exactly one step.
             w.document()->setProperty({component(w, "HeaderHighlight1"), component(w, "HeaderHighlight2")}, "CreatePopup", false);
         }},
        {"add", [](DesignerWindow &w) { w.addHighlight(htSettings); }},
        {"add a memo onto a panel", [](DesignerWindow &w) {
             // A -1 index with an explicit parent puts the memo onto infoPanel rather than onto
             // the form. The static_cast requires infoPanel to be a QWidget.
             w.addFromPalette(QStringLiteral("TMemo"), -1, static_cast<QWidget *>(component(w, "infoPanel")));
         }},
        {"add a supporter", [](DesignerWindow &w) { w.addFromPalette(QStringLiteral("TSetupSupporter"), -1); }},
        {"remove", [](DesignerWindow &w) { w.document()->remove({component(w, "HeaderHighlight2")}); }},
        {"move", [](DesignerWindow &w) { moveBy(w, "HeaderHighlight2", QPoint(7, -3), QSize()); }, 1},
        {"resize", [](DesignerWindow &w) { moveBy(w, "HeaderHighlight2", QPoint(), QSize(5, 9)); }, 1},
        {"rename", [](DesignerWindow &w) { QVERIFY(w.document()->rename(component(w, "HeaderHighlight2"), "Header2").isEmpty()); }, 1},
        {"paste", [](DesignerWindow &w) {
             // Copying only produces bytes and adds no step, so the paste is the single step this
             // row adds.
             const QByteArray copied = w.document()->copy({component(w, "HeaderHighlight2"), component(w, "infoPanel")});
             w.document()->paste(copied);
         }},
        {"reorder", [](DesignerWindow &w) { w.document()->bringToFront({component(w, "HeaderHighlight1")}); }},
        {"align", [](DesignerWindow &w) {
             // Alignment works on the selection, so two highlights are selected first and then
             // aligned to the top.
             w.document()->selection()->set({component(w, "HeaderHighlight1"), component(w, "HeaderHighlight3")});
             w.align(DesignerWindow::Alignment::Top);
         }},
    };
    return table;
}

} // namespace

// Every edit in the table is run through make, undo and redo against a fresh window on the same
// layout file.
class TstDesignerEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void makeUndoRedo_data();
    void makeUndoRedo();

private:
    void checkViewsAgree(DesignerWindow &window);

    // Gives the path of the settings layout that each row opens, saves and writes back at the end.
    LayoutCopies m_files;
};

void TstDesignerEdits::initTestCase()
{
    // Test mode makes QStandardPaths use test locations, so the run does not touch the user's own
    // files.
    QStandardPaths::setTestModeEnabled(true);
    // Registered before any layout is opened, so that the class names in the layout can be built.
    registerDesignerClasses();
    settingsProgram().registerClasses();
}

void TstDesignerEdits::makeUndoRedo_data()
{
    // One row per table entry, named after the edit and carrying its index into edits().
    QTest::addColumn<int>("edit");
    for (int i = 0; i < int(edits().size()); ++i)
        QTest::newRow(edits().at(i).name) << i;
}

// Every view shows the document as it is: the tree an item for each component on the form,
// each highlight under its group's title; the property editor the selection's values and marks
// as a fresh look gives them; the desk each control where the layout text, read afresh, has it.
void TstDesignerEdits::checkViewsAgree(DesignerWindow &window)
{
    // Lets queued updates to the views run before they are read.
    QCoreApplication::processEvents();
    DesignDocument *document = window.document();
    const QList<QObject *> live = formedits::layoutComponents(document->form());

    ComponentTree *tree = window.componentTree();
    int componentItems = 0;
    // Items for components read "name: TClass", and group items begin with a quoted title, so
    // counting texts that hold ": T" counts only components. The bool adds 0 or 1.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        componentItems += (*it)->text(0).contains(QStringLiteral(": T"));
    QCOMPARE(componentItems, live.size());
    for (QObject *each : live) {
        QTreeWidgetItem *item = tree->itemFor(each);
        QVERIFY2(item, qPrintable(each->objectName()));
        QVERIFY2(item->text(0).startsWith(each->objectName() + QStringLiteral(": ")), qPrintable(item->text(0)));
        // A highlight sits under its group item, whose text starts with the quoted title, so this
        // also checks that a retitled highlight has moved to the right group.
        if (auto *highlight = qobject_cast<TBoardHighlight *>(each))
            QVERIFY2(item->parent()->text(0).startsWith(QLatin1Char('"') + highlight->title() + QLatin1Char('"')),
                     qPrintable(item->parent()->text(0)));
    }

    PropertyModel *shown = window.propertyEditor()->propertyModel();
    // The editor shows exactly the selection, in the same order.
    QCOMPARE(shown->components(), document->selection()->items());
    // A model built now from the same selection is the reference. Equal row counts and equal value
    // texts show that the editor's model did not keep stale values.
    PropertyModel fresh;
    fresh.setComponents(document->selection()->items(), document->form());
    fresh.setShownForEditing(document->isShownForEditing(fresh.component()));
    // A property counts as stored when any selected component stores it. Rows with no editable
    // property are not checked for that mark.
    QSet<QString> stored;
    for (QObject *selected : document->selection()->items())
        stored.unite(document->storedProperties(selected));
    QCOMPARE(shown->rowCount(), fresh.rowCount());
    for (int row = 0; row < fresh.rowCount(); ++row) {
        QCOMPARE(shown->valueText(row), fresh.valueText(row));
        if (const tk::EditableProperty *editable = fresh.propertyAt(row))
            QCOMPARE(shown->isStored(row), stored.contains(editable->name()));
    }

    // The current text is written beside the layout and opened as a second, separate document.
    // Each control on the desk is then compared with the place that file gives it.
    const QString scratch = QFileInfo(document->filePath()).dir().filePath(QStringLiteral("scratch.json"));
    LayoutCopies::write(scratch, document->layoutText());
    // A layout written with one panel in two groups makes the panel's setter speak as it is read.
    ScriptedMessageBoxes readerBoxes({tk::IDOK, tk::IDOK, tk::IDOK});
    const auto reread = DesignDocument::open(scratch);
    const QList<QObject *> written = formedits::layoutComponents(reread->form());
    // The file has as many components as the form; each is matched by name, and the form is
    // matched with the form.
    QCOMPARE(written.size(), live.size());
    for (QObject *each : written) {
        QObject *same = each == reread->form() ? document->form() : tk::findComponent(document->form(), each->objectName());
        QVERIFY2(same, qPrintable(each->objectName()));
        auto *control = qobject_cast<QWidget *>(same);
        // Placed by the layout, not by the window (as a menu bar is).
        if (!control || control->metaObject()->indexOfProperty("Left") < 0)
            continue;
        QCOMPARE(control->geometry(), static_cast<QWidget *>(each)->geometry());
        // A control that the document shows for editing must be hidden in the written layout. Any
        // other control must have the same visible setting as its copy read from the file.
        QCOMPARE(formedits::visibleSetting(control) && !document->isShownForEditing(control),
                 formedits::visibleSetting(static_cast<QWidget *>(each)));
        // The frame the glass draws around each control, the form excepted, matches the control's
        // size.
        if (control != document->form())
            QCOMPARE(window.surface()->overlay()->rectOf(control).size(), control->size());
    }
}

void TstDesignerEdits::makeUndoRedo()
{
    QFETCH(int, edit);
    // The original bytes are kept so that the undo and redo saves can be compared against them
    // byte for byte.
    const QString path = m_files.settingsLayout();
    const QByteArray original = LayoutCopies::read(path);
    DesignerWindow window;
    window.show();
    // Waiting for exposure gives the controls and the overlay their real geometry before any edit.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openLayout(path));
    DesignDocument *document = window.document();
    // A selection is set so that the property editor has something to show. Edits that act on the
    // selection start from HeaderHighlight2.
    document->selection()->set({component(window, "HeaderHighlight2")});

    {
        // Setters' questions are answered yes; undo and redo must ask none.
        ScriptedMessageBoxes boxes({tk::IDYES, tk::IDYES, tk::IDYES});
        // The yes answers are scripted only inside this scope, so undo and redo below run with no
        // scripted answer at all.
        edits().at(edit).make(window);
    }
    // Each edit, even one that touches several components, is exactly one step.
    QCOMPARE(document->undoStack()->count(), 1);
    const QByteArray edited = document->layoutText();
    QVERIFY(edited != original);
    // Only the move, resize and rename rows set a count, so only those rows check it.
    if (edits().at(edit).changedLines >= 0)
        QCOMPARE(changedLines(original, edited), edits().at(edit).changedLines);
    checkViewsAgree(window);
    // Stops at the first failure, so the later steps do not run against a state that is already
    // broken.
    if (QTest::currentTestFailed())
        return;

    // Scripts no answers; by the end no box may have been shown.
    ScriptedMessageBoxes none;
    document->undoStack()->undo();
    // Saving after an undo must give back the original file exactly.
    document->save();
    QCOMPARE(LayoutCopies::read(path), original);
    checkViewsAgree(window);
    if (QTest::currentTestFailed())
        return;

    // Redo and a save must give exactly the text that the edit first produced.
    document->undoStack()->redo();
    document->save();
    QCOMPARE(LayoutCopies::read(path), edited);
    checkViewsAgree(window);
    QCOMPARE(none.shown().size(), 0);

    // The file is the original again for the next row.
    LayoutCopies::write(path, original);
    // The stack is marked clean, so the window going out of scope holds no unsaved changes.
    document->undoStack()->setClean();
}

QTEST_MAIN(TstDesignerEdits)
#include "tst_designeredits.moc"
