// The list box, push button, label, combo box, memo and plain panel a stored layout can hold:
// their values survive a round trip, only what differs from a new control is written, anchors
// and visibility take effect, a plain panel holds controls of its own, and a button's OnClick
// is its one click handler. Every control of the kit is the same made on its parent as placed
// there after it was made.

#include "setupctrls/radiopanel.h"
#include "setupctrls/setupcontrols.h"
#include "toolkit/button.h"
#include "toolkit/layout/classregistry.h"
#include "toolkit/clickhandler.h"
#include "toolkit/componentnames.h"
#include "toolkit/label.h"
#include "toolkit/layoutmainwindow.h"
#include "toolkit/layout/layoutreader.h"
#include "toolkit/layout/layoutwriter.h"
#include "toolkit/listbox.h"
#include "toolkit/memo.h"
#include "toolkit/panel.h"
#include "toolkit/toolkiterror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QTest>

#include <memory>

namespace {

// Root form for the layouts here, registered in initTestCase so a layout can name it as its top
// class. Its two slots are the handlers that layouts and code bind by name, and each call leaves a
// trace in clicks.
class TstControlsForm : public tk::LayoutMainWindow
{
    Q_OBJECT
public:
    explicit TstControlsForm(QWidget *parent = nullptr)
        : tk::LayoutMainWindow(parent)
    {
    }

    // Each handler call appends one entry, in call order, so a test can compare the whole sequence
    // of clicks at once.
    QStringList clicks;

public slots:
    // The sender is the control that was clicked, so a click on the button named Go records "start
    // Go" and a click on the panel named Box records "start Box".
    void StartClick(QObject *sender) { clicks << QStringLiteral("start ") + sender->objectName(); }
    void OtherClick(QObject *sender) { clicks << QStringLiteral("other ") + sender->objectName(); }
};

// A panel, hidden where it is laid out as info panels are, holding one control of each class.
const QByteArray PanelLayout = R"({
  "class": "TstControlsForm", "name": "Form",
  "children": [
    { "class": "TRadioPanel", "name": "panel",
      "properties": { "Left": 10, "Top": 20, "Width": 300, "Height": 200 },
      "children": [
        { "class": "TListBox", "name": "List",
          "properties": { "Left": 8, "Top": 8, "Width": 284, "Height": 150,
                          "Anchors": ["akLeft", "akTop", "akRight", "akBottom"],
                          "Items": ["Channel 0\t-", "Channel 1\t-", ""] } },
        { "class": "TButton", "name": "Go",
          "properties": { "Left": 8, "Top": 166, "Width": 75, "Height": 25, "Anchors": ["akLeft", "akBottom"],
                          "Caption": "&Start", "OnClick": "StartClick", "Enabled": false } },
        { "class": "TLabel", "name": "Hint",
          "properties": { "Left": 91, "Top": 166, "Width": 200, "Height": 25, "Caption": "Press Start",
                          "WordWrap": true, "Visible": false } }
      ] },
    { "class": "TPanel", "name": "Box",
      "properties": { "Left": 320, "Top": 20, "Width": 200, "Height": 120, "Caption": "&Notes",
                      "BevelOuter": "bvLowered", "BevelWidth": 2, "Color": "#ffffe0" },
      "children": [
        { "class": "TMemo", "name": "Notes",
          "properties": { "Left": 4, "Top": 4, "Width": 192, "Height": 112,
                          "Anchors": ["akLeft", "akTop", "akRight", "akBottom"],
                          "Lines": ["First line", "", "Third line"], "ReadOnly": true, "WordWrap": false,
                          "ScrollBars": "ssBoth" } }
      ] }
  ]
})";

// Searches the JSON a writer produced for the component with the given name and returns its
// properties. If no such component exists, or it wrote no properties, the result is an empty
// object, so a missing property reads as absent.
QJsonObject writtenProperties(const QByteArray &written, const QString &name)
{
    // Children are appended to the back and taken from the front, so the search is breadth first
    // and the shallowest match wins when names repeat.
    QList<QJsonObject> pending{QJsonDocument::fromJson(written).object()};
    while (!pending.isEmpty()) {
        const QJsonObject object = pending.takeFirst();
        if (object.value(QStringLiteral("name")).toString() == name)
            return object.value(QStringLiteral("properties")).toObject();
        for (const QJsonValue &child : object.value(QStringLiteral("children")).toArray())
            pending << child.toObject();
    }
    return {};
}

// What a control is once placed, as lines to compare: its place and size, window flags, every
// attribute Qt keeps, font, palette, its own children that are no windows, and every published
// value.
QStringList describeControl(const QWidget *control)
{
    QStringList lines;
    const QRect place = control->geometry();
    lines << QStringLiteral("geometry %1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
    // Window flags in hex, so a control that became a window differs from one that did not.
    lines << QStringLiteral("flags %1").arg(uint(control->windowFlags()), 0, 16);
    QStringList attributes;
    // Lists the number of every Qt widget attribute that is set, so any attribute one creation
    // path sets and the other does not shows up in the compare.
    for (int attribute = 0; attribute < Qt::WA_AttributeCount; ++attribute) {
        if (control->testAttribute(Qt::WidgetAttribute(attribute)))
            attributes << QString::number(attribute);
    }
    lines << QStringLiteral("attributes ") + attributes.join(QLatin1Char(' '));
    // The resolve mask records which font fields were set on the control itself rather than
    // inherited, so a font copied from the parent differs from one that is inherited even when the
    // text is equal.
    lines << QStringLiteral("font %1 %2").arg(control->font().toString()).arg(control->font().resolveMask());
    QStringList colours;
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        colours << control->palette().color(QPalette::ColorRole(role)).name(QColor::HexArgb);
    // All colour roles, plus the palette's resolve mask, for the same reason as the font: an equal
    // colour may be set or inherited.
    lines << QStringLiteral("palette %1 %2").arg(colours.join(QLatin1Char(' '))).arg(control->palette().resolveMask());
    for (const QObject *child : control->children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        // Lists non-widget children and child widgets that are not windows. A popup made as its
        // own window is left out, so a combo box's drop-down does not count.
        if (!widget || !widget->isWindow())
            lines << QStringLiteral("child %1 %2").arg(QString::fromLatin1(child->metaObject()->className()), child->objectName());
    }
    const QMetaObject *meta = control->metaObject();
    // Starts at QWidget's first property and skips QObject's, so objectName is left out. It covers
    // every property QWidget and the control's own classes declare.
    for (int index = QWidget::staticMetaObject.propertyOffset(); index < meta->propertyCount(); ++index) {
        const QMetaProperty property = meta->property(index);
        const QVariant value = property.read(control);
        // Object-valued properties are written as the object's name or "none", because the two
        // controls hold different pointers even when they agree.
        const QString text = value.canConvert<QObject *>()
            ? (value.value<QObject *>() ? value.value<QObject *>()->objectName() : QStringLiteral("none"))
            : value.toString();
        lines << QStringLiteral("%1 %2").arg(QString::fromLatin1(property.name()), text);
    }
    return lines;
}

} // namespace

class TestLayoutControls : public QObject
{
    Q_OBJECT

private slots:
    // Registers the setup controls and the test form, so ClassRegistry::create and LayoutReader
    // can build them by class name. Every test needs this first, because each layout names
    // TstControlsForm.
    void initTestCase()
    {
        registerSetupControls();
        tk::ClassRegistry::registerClass<TstControlsForm>();
    }
    void valuesSurviveARoundTrip();
    void newControlsWriteOnlyTheirPlace_data();
    void newControlsWriteOnlyTheirPlace();
    void controlsMadeOnTheirParentAreAsPlacedOnes_data();
    void controlsMadeOnTheirParentAreAsPlacedOnes();
    void anchorsAndVisibilityTakeEffectInsideTheirPanel();
    void onClickIsTheButtonsOneClickHandler();
    void badValuesNameTheControl_data();
    void badValuesNameTheControl();
};

void TestLayoutControls::valuesSurviveARoundTrip()
{
    TstControlsForm form;
    tk::LayoutReader::read(&form, PanelLayout, QStringLiteral("panel.json"), QString());
    auto *list = tk::findComponent<TListBox>(&form, "List");
    auto *button = tk::findComponent<TButton>(&form, "Go");
    auto *label = tk::findComponent<TLabel>(&form, "Hint");
    QVERIFY(list && button && label);
    // The list's parent widget is the radio panel it is nested under in the layout, not the form.
    QCOMPARE(list->parentWidget()->objectName(), QStringLiteral("panel"));
    QCOMPARE(list->geometry(), QRect(8, 8, 284, 150));
    QCOMPARE(list->items(), (QStringList{"Channel 0\t-", "Channel 1\t-", ""}));
    QCOMPARE(list->anchors(), tk::akLeft | tk::akTop | tk::akRight | tk::akBottom);
    QCOMPARE(button->text(), QStringLiteral("&Start"));
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->onClick().handlerName(), QByteArray("StartClick"));
    QCOMPARE(label->text(), QStringLiteral("Press Start"));
    QVERIFY(label->wordWrap());
    // visibleFlag is the stored Visible value, which is false here; isVisible would be false for
    // all three anyway while the form is not shown.
    QVERIFY(!label->visibleFlag());
    // Inside a hidden panel the others still mean to show.
    QVERIFY(list->visibleFlag() && button->visibleFlag());
    auto *box = tk::findComponent<TPanel>(&form, "Box");
    auto *notes = tk::findComponent<TMemo>(&form, "Notes");
    QVERIFY(box && notes);
    QCOMPARE(notes->parentWidget(), box);
    QCOMPARE(box->caption(), QStringLiteral("&Notes"));
    QCOMPARE(box->bevelOuter(), tk::bvLowered);
    QCOMPARE(box->bevelWidth(), 2);
    QCOMPARE(box->color(), QColor(0xff, 0xff, 0xe0));
    QCOMPARE(notes->lines(), (QStringList{"First line", "", "Third line"}));
    QCOMPARE(notes->toPlainText(), QStringLiteral("First line\n\nThird line"));
    QVERIFY(notes->isReadOnly() && !notes->wordWrap());
    QCOMPARE(notes->scrollBars(), tk::ssBoth);
    // With ssBoth stored, the memo's Qt vertical policy is expected to be ScrollBarAsNeeded rather
    // than always on.
    QCOMPARE(notes->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // The memo grows with its panel.
    form.show();
    // The box grows by 40 by 30. With all four anchors the memo keeps its 4-pixel margins: 192+40
    // gives 232 and 112+30 gives 142.
    box->resize(240, 150);
    QCOMPARE(notes->geometry(), QRect(4, 4, 232, 142));

    // Writes, reads into a fresh form and writes again. The bytes must match, so writing and
    // reading agree on every value, including the empty list item and the blank memo line.
    const QByteArray written = tk::LayoutWriter::write(&form);
    TstControlsForm again;
    tk::LayoutReader::read(&again, written, QStringLiteral("written.json"), QString());
    QCOMPARE(tk::LayoutWriter::write(&again), written);
    QCOMPARE(tk::findComponent<TListBox>(&again, "List")->items(), list->items());
    QCOMPARE(tk::findComponent<TMemo>(&again, "Notes")->lines(), notes->lines());
}

// One row for each plain control class; the radio panel is left out.
void TestLayoutControls::newControlsWriteOnlyTheirPlace_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("list box") << "TListBox";
    QTest::newRow("button") << "TButton";
    QTest::newRow("label") << "TLabel";
    QTest::newRow("combo box") << "TComboBox";
    QTest::newRow("memo") << "TMemo";
    QTest::newRow("panel") << "TPanel";
}

void TestLayoutControls::newControlsWriteOnlyTheirPlace()
{
    QFETCH(QString, className);
    TstControlsForm form;
    // A layout whose only stored values are the control's bounds.
    const QByteArray layout = QStringLiteral(R"({"class":"TstControlsForm","name":"Form","children":[)"
                                             R"({"class":"%1","name":"Control","properties":{"Left":3,"Top":4,"Width":50,"Height":20}}]})")
                                  .arg(className)
                                  .toUtf8();
    tk::LayoutReader::read(&form, layout, QStringLiteral("one.json"), QString());
    const QJsonObject properties = writtenProperties(tk::LayoutWriter::write(&form), QStringLiteral("Control"));
    // QJsonObject keeps its keys sorted, so the expected list is alphabetical and not in layout
    // order. Any other key means a default was written.
    QCOMPARE(properties.keys(), (QStringList{"Height", "Left", "Top", "Width"}));
}

void TestLayoutControls::controlsMadeOnTheirParentAreAsPlacedOnes_data()
{
    QTest::addColumn<QString>("className");
    // Covers the setup controls as well as this file's plain controls.
    for (const char *name : {"TBoardImage", "TBoardHighlight", "TRadioPanel", "TMainMenu", "TPopupMenu", "TListBox", "TButton",
                             "TLabel", "TComboBox", "TMemo", "TPanel"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A layout's controls are made on their parent; a designer also places controls made parentless.
// Both come out the same: size (Qt starts the two kinds at different sizes), font and palette
// (taken from the parent while made, or on being placed) and everything else. Only what a
// control makes when it first needs it may come later (a combo box's drop-down window).
void TestLayoutControls::controlsMadeOnTheirParentAreAsPlacedOnes()
{
    QFETCH(QString, className);
    TstControlsForm form;
    // A non-default colour and font height on the form make inherited palette and font
    // distinguishable from application defaults in describeControl.
    form.setColor(QColor(0xff, 0xff, 0xe0));
    form.setFontHeight(-13);
    // First path: made with no parent, then placed on the central widget, the way a designer
    // places one.
    const std::unique_ptr<QObject> placed(tk::ClassRegistry::create(className));
    auto *placedControl = qobject_cast<QWidget *>(placed.get());
    QVERIFY(placedControl);
    placedControl->setParent(form.centralWidget());
    // Second path: made directly on the central widget, the way a layout reader makes one.
    const std::unique_ptr<QObject> made(tk::ClassRegistry::create(className, form.centralWidget()));
    auto *madeControl = qobject_cast<QWidget *>(made.get());
    QVERIFY(madeControl);
    QCOMPARE(madeControl->parentWidget(), form.centralWidget());
    QCOMPARE(describeControl(madeControl), describeControl(placedControl));
    // Nothing to place a control on.
    QObject owner;
    // A parent that is not a widget cannot hold a control, so create returns null for every class.
    QCOMPARE(tk::ClassRegistry::create(className, &owner), nullptr);
}

void TestLayoutControls::anchorsAndVisibilityTakeEffectInsideTheirPanel()
{
    TstControlsForm form;
    tk::LayoutReader::read(&form, PanelLayout, QStringLiteral("panel.json"), QString());
    auto *panel = tk::findComponent<TRadioPanel>(&form, "panel");
    auto *list = tk::findComponent<TListBox>(&form, "List");
    auto *button = tk::findComponent<TButton>(&form, "Go");
    auto *label = tk::findComponent<TLabel>(&form, "Hint");

    // Adopted by a window, as a popup adopts its info panel: the controls go with the panel.
    QWidget window;
    // The panel is moved into a plain window at its corner. The layout hid it, so its flag is set
    // before the window is shown.
    panel->setParent(&window);
    panel->move(0, 0);
    panel->setVisibleFlag(true);
    window.resize(panel->size());
    window.show();
    // The list and button show with the panel, but the label stays hidden because its own Visible
    // is false.
    QVERIFY(list->isVisible() && button->isVisible());
    QVERIFY(!label->isVisible());

    // The panel grows by 40 by 60. The fully anchored list grows to 324 by 210. The
    // left-and-bottom button keeps its size and its top moves from 166 to 226. The label, with no
    // Anchors stored, keeps its place.
    panel->resize(340, 260);
    QCOMPARE(list->geometry(), QRect(8, 8, 324, 210));
    QCOMPARE(button->geometry(), QRect(8, 226, 75, 25));
    QCOMPARE(label->geometry(), QRect(91, 166, 200, 25));
}

void TestLayoutControls::onClickIsTheButtonsOneClickHandler()
{
    TstControlsForm form;
    tk::LayoutReader::read(&form, PanelLayout, QStringLiteral("panel.json"), QString());
    auto *button = tk::findComponent<TButton>(&form, "Go");
    // The layout stored Enabled false, and click() on a disabled button emits nothing, so the
    // button is enabled first.
    button->setEnabled(true);
    button->click();
    QCOMPARE(form.clicks, QStringList{"start Go"});

    // Rewired by code: the new handler replaces the layout's, and is what a layout stores.
    tk::setClickHandler(button, tk::NotifyEvent::bind(&form, "OtherClick"));
    button->click();
    QCOMPARE(form.clicks, (QStringList{"start Go", "other Go"}));
    QCOMPARE(writtenProperties(tk::LayoutWriter::write(&form), QStringLiteral("Go")).value(QStringLiteral("OnClick")),
             QJsonValue(QStringLiteral("OtherClick")));

    // Unassigned: the button does nothing, and nothing is stored.
    button->setOnClick(tk::NotifyEvent());
    button->click();
    QCOMPARE(form.clicks.size(), 2);
    QVERIFY(!writtenProperties(tk::LayoutWriter::write(&form), QStringLiteral("Go")).contains(QStringLiteral("OnClick")));

    // A plain panel's click runs its OnClick too.
    auto *box = tk::findComponent<TPanel>(&form, "Box");
    // Assigned through the Qt property named OnClick rather than a setter, and bound to
    // StartClick; the click at 10,10 falls inside the box.
    box->setProperty("OnClick", QVariant::fromValue(tk::NotifyEvent::bind(&form, "StartClick")));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(form.clicks.last(), QStringLiteral("start Box"));
}

// Each row gives a class, one bad property fragment and the text the error must contain: the
// property name, or the missing handler's name.
void TestLayoutControls::badValuesNameTheControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lines that are no list") << "TListBox" << R"("Items": 5)" << "property Items";
    QTest::newRow("unknown anchor") << "TListBox" << R"("Anchors": ["akLeft", "akMiddle"])" << "property Anchors";
    QTest::newRow("handler the form lacks") << "TButton" << R"("OnClick": "NoSuchClick")" << "NoSuchClick";
    QTest::newRow("caption that is no text") << "TLabel" << R"("Caption": ["a"])" << "property Caption";
    QTest::newRow("scroll bars of no kind") << "TMemo" << R"("ScrollBars": "ssDiagonal")" << "property ScrollBars";
    QTest::newRow("lines that are no text") << "TMemo" << R"("Lines": [1, 2])" << "property Lines";
    QTest::newRow("bevel of no kind") << "TPanel" << R"("BevelOuter": "bvDeep")" << "property BevelOuter";
    QTest::newRow("panel handler the form lacks") << "TPanel" << R"("OnClick": "NoSuchClick")" << "NoSuchClick";
}

void TestLayoutControls::badValuesNameTheControl()
{
    QFETCH(QString, control);
    QFETCH(QString, properties);
    QFETCH(QString, expected);
    TstControlsForm form;
    const QByteArray layout = QStringLiteral(R"({"class":"TstControlsForm","name":"Form","children":[)"
                                             R"({"class":"%1","name":"Bad","properties":{%2}}]})")
                                  .arg(control, properties)
                                  .toUtf8();
    try {
        tk::LayoutReader::read(&form, layout, QStringLiteral("bad.json"), QString());
        // Reached only if read did not throw, which fails the row.
        QFAIL("the layout was read");
    } catch (const tk::LayoutError &error) {
        const QString message = error.message();
        // Whatever the fault, the message must name the component as "Bad" with its class in
        // brackets.
        QVERIFY2(message.contains(QStringLiteral("component Bad (%1)").arg(control)), qPrintable(message));
        QVERIFY2(message.contains(expected), qPrintable(message));
    }
}

// QTEST_MAIN makes the application object, which widgets need before any can be created.
QTEST_MAIN(TestLayoutControls)
#include "tst_layoutcontrols.moc"
