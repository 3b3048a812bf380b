/*
 * Tests how a layout held as JSON is read into a form and its components, then written back. The
 * tests check that every kind of property value survives the trip, that the writer leaves out
 * values worth nothing, and that components see the loading state in the right order. They also
 * check that event names bind to the form's slots with matching signatures, that pictures load
 * from files beside the layout, and that every malformed input gives a LayoutError naming the file
 * and the place. The test classes below record their setter and loaded() calls in the shared
 * events list, which init() clears before each test.
 */
#include "setupctrls/radiopanel.h"
#include "setupctrls/setupsupporter.h"
#include "toolkit/layout/classregistry.h"
#include "toolkit/componentstate.h"
#include "toolkit/control.h"
#include "toolkit/graphicformats.h"
#include "toolkit/layout/layoutcontainer.h"
#include "toolkit/layout/layoutreader.h"
#include "toolkit/layout/layoutwriter.h"
#include "toolkit/menuitem.h"
#include "toolkit/notifyevent.h"
#include "toolkit/picture.h"
#include "toolkit/popupmenu.h"
#include "toolkit/toolkiterror.h"

#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Everything the components report while a layout is read, in order.
static QStringList events;

// A plain non-visual component for references. Next accepts only a TstPeer. Owner accepts any
// QObject, so the sample's "Owner": "FORM1" can name the form itself, which the gauge's
// TstPeer-typed Peer property refuses.
class TstPeer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER text)
    Q_PROPERTY(TstPeer *Next MEMBER next)
    Q_PROPERTY(QObject *Owner MEMBER owner)

public:
    explicit TstPeer(QObject *owner = nullptr)
        : QObject(owner)
    {
    }

    QString text;
    TstPeer *next = nullptr;
    QObject *owner = nullptr;
};

// Registered but unrelated to every reference property: gaugeWith places one as Other1, so a
// reference to it must fail with a wrong-class message.
class TstStranger : public QObject
{
    Q_OBJECT
public:
    explicit TstStranger(QObject *owner = nullptr)
        : QObject(owner)
    {
    }
};

// A control with a published property of every kind a layout stores.
class TstGauge : public tk::Control
{
    Q_OBJECT
public:
    // Written and read by key name; the "enum by number" row shows that a plain integer such as 1
    // is refused.
    enum TMode { mdNormal, mdFast, mdSlow };
    Q_ENUM(TMode)
    enum TOption { opBold = 1, opItalic = 2, opFramed = 4 };
    // A flags value is stored as a JSON array of key names, written in declaration order whatever
    // order was read, e.g. ["opItalic", "opBold"] comes back as ["opBold", "opItalic"].
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)

private:
    // Properties without a default:... class info have no declared default, so only a new gauge's
    // value decides whether they are written. Cache is STORED false, so reading it fails as an
    // unknown property.
    Q_PROPERTY(bool Stretch READ stretch WRITE setStretch)
    Q_PROPERTY(int Count MEMBER count)
    Q_PROPERTY(uchar Level MEMBER level)
    Q_PROPERTY(double Ratio MEMBER ratio)
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(QStringList Items MEMBER items)
    Q_PROPERTY(QColor Shade MEMBER shade)
    Q_PROPERTY(TMode Mode MEMBER mode)
    Q_PROPERTY(TOptions Options READ optionSet WRITE setOptionSet)
    Q_PROPERTY(tk::NotifyEvent OnClick MEMBER onClick)
    Q_PROPERTY(TstPeer *Peer READ peerComponent WRITE setPeer)
    Q_PROPERTY(TPopupMenu *PopupMenu READ popupMenu WRITE setPopupMenu)
    Q_PROPERTY(tk::Picture *Picture READ picture)
    Q_PROPERTY(bool AutoSize MEMBER autoSize)
    Q_PROPERTY(int Cache MEMBER cache STORED false)
    Q_CLASSINFO("default:Stretch", "false")
    Q_CLASSINFO("default:Level", "8")
    Q_CLASSINFO("default:Mode", "mdNormal")
    Q_CLASSINFO("default:Options", "opFramed|opBold")
    // A new gauge sizes itself; the declared default says otherwise.
    Q_CLASSINFO("default:AutoSize", "false")

public:
    // The picture is created here and Picture has no setter, so the reader must fill this existing
    // object rather than replace it.
    explicit TstGauge(QWidget *parent = nullptr)
        : tk::Control(parent)
        , m_picture(new tk::Picture(this))
    {
    }

    bool stretch() const { return m_stretch; }
    // Logs whether the reader has the gauge in its loading state when plain properties are set;
    // the test expects 1.
    void setStretch(bool value)
    {
        m_stretch = value;
        events.append(QStringLiteral("%1.Stretch set, loading %2").arg(objectName()).arg(tk::isLoading(this)));
    }
    tk::Picture *picture() const { return m_picture; }
    TstPeer *peerComponent() const { return peer; }
    // Logs when the reference is resolved. Because LastPeer comes later in the file, this must
    // happen after every plain property and still while loading.
    void setPeer(TstPeer *value)
    {
        peer = value;
        events.append(QStringLiteral("%1.Peer set to %2, loading %3").arg(objectName(), value ? value->objectName() : QStringLiteral("none")).arg(tk::isLoading(this)));
    }
    TOptions optionSet() const { return options; }
    void setOptionSet(TOptions value) { options = value; }

    // Found by the reader through the meta-object. It must run after loading has ended (loading 0)
    // and after every reference is set, so peer already names LastPeer.
    Q_INVOKABLE void loaded()
    {
        events.append(QStringLiteral("%1 loaded, loading %2, peer %3")
                          .arg(objectName())
                          .arg(tk::isLoading(this))
                          .arg(peer ? peer->objectName() : QStringLiteral("none")));
    }

    int count = 0;
    uchar level = 8;
    double ratio = 0;
    QString caption;
    QStringList items;
    QColor shade;
    TMode mode = mdNormal;
    // Equals the declared default "opFramed|opBold", so the "defaults spelled out" row expects
    // Options to be left out.
    TOptions options = TOptions(opBold | opFramed);
    tk::NotifyEvent onClick;
    TstPeer *peer = nullptr;
    // Differs from the declared default false on purpose. A new gauge's true and a loaded false
    // each differ from one of the two, so the writer must keep AutoSize either way.
    bool autoSize = true;
    // Never written or read: STORED false.
    int cache = 0;

private:
    bool m_stretch = false;
    tk::Picture *m_picture;
};

// Keeps its layout children in a list of its own, next to an internal component of a
// registered class that a layout must never see.
class TstShelf : public QObject, public tk::LayoutContainer
{
    Q_OBJECT
public:
    // The TstPeer created here is a registered class the layout must never see. The writer has to
    // use layoutChildren(), not the QObject children, or the round trip would gain an extra
    // component.
    explicit TstShelf(QObject *owner = nullptr)
        : QObject(owner)
    {
        new TstPeer(this);
    }

    // The reader hands each child from the layout here. Reparenting keeps the child owned by the
    // shelf; appending keeps file order, which checkSampleValues compares.
    void addLayoutChild(QObject *child) override
    {
        child->setParent(this);
        m_items.append(child);
    }
    // Only the children that came from the layout, in the order they were added.
    QList<QObject *> layoutChildren() const override { return m_items; }

private:
    QList<QObject *> m_items;
};

// The form a layout is read into. Its Caption setter and loaded() log to events. Its public slots
// are the handlers that event properties name; handled and calls record each call.
class TstForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(TstPeer *Menu MEMBER menu)
    Q_PROPERTY(tk::NotifyEvent OnActivate MEMBER onActivate)

public:
    explicit TstForm(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }

    QString caption() const { return m_caption; }
    void setCaption(const QString &value)
    {
        m_caption = value;
        events.append(QStringLiteral("form Caption set, loading %1").arg(tk::isLoading(this)));
    }

    // The form's own loaded() runs before the gauge's, with Menu already resolved to LastPeer, as
    // the test expects.
    Q_INVOKABLE void loaded()
    {
        events.append(QStringLiteral("form loaded, loading %1, menu %2")
                          .arg(tk::isLoading(this))
                          .arg(menu ? menu->objectName() : QStringLiteral("none")));
    }

    TstPeer *menu = nullptr;
    tk::NotifyEvent onActivate;
    QList<QObject *> handled;
    QStringList calls;

public slots:
    // Fits sender-only events such as OnClick, OnActivate and OnBeginCalib. The reader refuses it
    // for OnMouseDown, whose event carries more arguments.
    void HandlerName(QObject *sender) { handled.append(sender); }
    // The flags type under its own name and a typedef of an int: bound by type, not by spelling.
    void GaugeMouseDown(QObject *sender, tk::TMouseButton button, tk::TShiftState shift, qint32 x, int y)
    {
        handled.append(sender);
        calls.append(QStringLiteral("down %1 %2 at %3,%4").arg(button).arg(shift.toInt()).arg(x).arg(y));
    }
    // Its return value comes back to whoever calls the event, e.g. cardIndex -3 gives "card -3".
    QString CardText(QObject *sender, int cardIndex)
    {
        handled.append(sender);
        return QStringLiteral("card %1").arg(cardIndex);
    }
    // Traced over channels 1, 2 and 3 with the flag starting true: channel 1 reports 1; channel 2
    // reports 1, then clears it; channel 3 reports 0. The caller's bool ends false.
    QString CalibText(QObject *sender, uchar channel, bool *itsAllBad)
    {
        handled.append(sender);
        // Channel 2 works, and says whether an earlier one did.
        const QString text = QStringLiteral("channel %1, all bad so far: %2").arg(channel).arg(*itsAllBad);
        if (channel == 2)
            *itsAllBad = false;
        return text;
    }
    // Handlers that do not fit the calibration event: the flag by value, no text returned.
    QString CalibFlagByValue(QObject *, uchar, bool) { return QString(); }
    // Neither this nor CalibFlagByValue fits the calibration event: that one takes the flag by
    // value, and this one returns nothing. Each must give a signature error when named.
    void CalibWithoutText(QObject *, uchar, bool *) {}

private:
    QString m_caption;
};

// A form class nobody registers, so the writer has no new instance to compare with.
class TstBareForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(int Tag MEMBER tag)
    Q_CLASSINFO("default:Tag", "0")

public:
    // Has no registration in initTestCase, so the writer cannot build a new one to compare with.
    // It can leave a value out only where a default:... class info declares one, as for Tag.
    explicit TstBareForm(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }

    // A value other than the empty one that the layout supplies: reading back "" must give an
    // empty caption, not this one.
    QString caption = QStringLiteral("Untitled");
    int tag = 0;
};

namespace {

// A picture format whose decoder the tests control: "TST:<width>x<height>".
QImage decodeTst(const QByteArray &data, const QString &sourceName)
{
    // One or two digits per side, so "TST:2x3" gives a 2 by 3 image. "TST:oops", "garbage" or a
    // three-digit size throws.
    static const QRegularExpression pattern(QStringLiteral("^TST:(\\d{1,2})x(\\d{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(data));
    if (!match.hasMatch())
        throw tk::GraphicError(sourceName + QStringLiteral(": not a tst picture"));
    // The captures are digits only, so toInt always succeeds here.
    QImage image(match.captured(1).toInt(), match.captured(2).toInt(), QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

// Inline picture data in a layout is base64 text; this builds it from readable contents such as
// "TST:2x3".
QByteArray base64(const char *text)
{
    return QByteArray(text).toBase64();
}

// Every component kind, references in both directions, events, a picture, and values that
// equal their declared default but not a new component's value.
const QByteArray SampleLayout = R"({
  "class": "TstForm", "name": "Form1",
  "properties": { "Caption": "Setup", "Menu": "LastPeer", "OnActivate": "HandlerName" },
  "children": [
    { "class": "TstGauge", "name": "Gauge1",
      "properties": { "Left": 12, "Top": 34, "Anchors": ["akRight", "akBottom"], "Stretch": true,
                      "Count": -5, "Level": 255, "Ratio": 0.25, "Caption": "Gr\u00fc\u00dfe",
                      "Items": ["a", "b"], "Shade": "#102030", "Mode": "mdSlow",
                      "Options": ["opItalic"], "OnClick": "HandlerName", "Peer": "LastPeer",
                      "Picture": { "format": "tst", "data": ")" + base64("TST:2x3") + R"(" },
                      "AutoSize": false, "OnMouseDown": "GaugeMouseDown", "PopupMenu": "GaugeMenu",
                      "Constraints": { "MinWidth": 10, "MaxHeight": 300 } },
      "children": [ { "class": "TstPeer", "name": "InnerPeer", "properties": { "Text": "inner", "Owner": "FORM1" } } ] },
    { "class": "TstShelf", "name": "Shelf1",
      "children": [ { "class": "TstPeer", "name": "ShelfPeerA" },
                    { "class": "TstPeer", "name": "ShelfPeerB", "properties": { "Next": "shelfpeera" } } ] },
    { "class": "TSetupSupporter", "name": "Supporter1",
      "properties": { "ChangeButtons": false, "Channels": 4, "CompanyName": "Acme", "OnBeginCalib": "HandlerName",
                      "OnGetCardString": "CardText", "OnGetCalibString": "CalibText" } },
    { "class": "TPopupMenu", "name": "GaugeMenu",
      "children": [ { "class": "TMenuItem", "name": "CopyItem", "properties": { "Caption": "&Copy", "OnClick": "HandlerName" } },
                    { "class": "TMenuItem", "name": "N1", "properties": { "Caption": "-" } },
                    { "class": "TMenuItem", "name": "PasteItem", "properties": { "Caption": "&Paste" } } ] },
    { "class": "TstPeer", "name": "LastPeer", "properties": { "Text": "last" } }
  ]
})";

// A form holding one gauge with the given properties, and a stranger to refer to.
QByteArray gaugeWith(const QByteArray &properties)
{
    // The stranger Other1 sits beside G1 so reference rows can point at a component of the wrong
    // class. It also serves as a target that exists but is not a menu.
    return R"({"class": "TstForm", "name": "Form1", "children": [
                {"class": "TstGauge", "name": "G1", "properties": )" + properties + R"(},
                {"class": "TstStranger", "name": "Other1"}]})";
}

// The children argument is inserted verbatim, so callers can pass a non-array to test the
// "children" check.
QByteArray formWithChildren(const QByteArray &children)
{
    return R"({"class": "TstForm", "name": "Form1", "children": )" + children + "}";
}

// A gauge whose only property is Picture, with the given JSON as its value.
QByteArray pictureWith(const QByteArray &picture)
{
    return gaugeWith(R"({"Picture": )" + picture + "}");
}

QJsonObject parsed(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// Depth-first search by component name. An empty result means either that the name is absent or
// that the component had no properties written. The Form1 checks rely on that, since the form's
// properties are not expected to appear at all.
QJsonObject writtenProperties(const QJsonObject &component, const QString &name)
{
    if (component.value(QStringLiteral("name")).toString() == name)
        return component.value(QStringLiteral("properties")).toObject();
    for (const QJsonValue &child : component.value(QStringLiteral("children")).toArray()) {
        const QJsonObject found = writtenProperties(child.toObject(), name);
        // An empty object from a branch counts as not found, so the search goes on into the next
        // sibling.
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QStringList namesOf(const QList<QObject *> &objects)
{
    QStringList names;
    for (const QObject *object : objects)
        names.append(object->objectName());
    return names;
}

// Collects the form and every descendant still marked as loading. After any read, successful or
// failed, the tests expect an empty list.
QStringList loadingComponents(const QObject *form)
{
    QStringList loading;
    if (tk::isLoading(form))
        loading.append(QStringLiteral("the form"));
    // findChildren searches recursively, so components nested in the gauge, the shelf and the menu
    // are covered as well.
    for (const QObject *child : form->findChildren<QObject *>()) {
        if (tk::isLoading(child))
            loading.append(child->objectName());
    }
    return loading;
}

// Replaces, one at a time, every value in a JSON tree; calls use with each variant.
void forEachMutation(const QJsonValue &value, const QList<QJsonValue> &replacements,
                     const std::function<QJsonValue(const QJsonValue &)> &rebuild,
                     const std::function<void(const QJsonValue &)> &use)
{
    // Replacing the value as a whole comes first. At the root the identity rebuild passes the bare
    // replacement on, which is not an object.
    for (const QJsonValue &replacement : replacements)
        use(rebuild(replacement));
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString key = it.key();
            // Each level wraps rebuild, so a replacement deep in the tree is copied into its array
            // or object and then into every parent up to the root. For example, a property value
            // becomes properties, then the gauge, then the children array, then the form.
            forEachMutation(it.value(), replacements, [&](const QJsonValue &inner) {
                QJsonObject copy = object;
                copy.insert(key, inner);
                return rebuild(copy);
            }, use);
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            // i and array are captured by reference. This is valid because the recursive call, and
            // every use of the lambda, finishes before the loop moves on.
            forEachMutation(array.at(i), replacements, [&](const QJsonValue &inner) {
                QJsonArray copy = array;
                copy.replace(i, inner);
                return rebuild(copy);
            }, use);
        }
    }
}

} // namespace

// The test class run by QTEST_MAIN. m_folder holds the picture files that layouts may name.
// m_outside is a second folder that a link in m_folder points into.
class TstLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Every test compares events from scratch, so entries from an earlier read must not carry
    // over.
    void init() { events.clear(); }

    void roundTripKeepsEveryValue();
    void writesOnlyValuesWorthStoring_data();
    void writesOnlyValuesWorthStoring();
    void unregisteredFormKeepsValuesWithoutDeclaredDefault();
    void componentsSeeTheLoadingStateAndLoadedRunsLast();
    void eventsAreBoundToTheFormsHandlers();
    void picturesAreReadFromFilesBesideTheLayout();
    void readErrorsNameTheFileAndThePlace_data();
    void readErrorsNameTheFileAndThePlace();
    void anyDamageToALayoutGivesALayoutError();

private:
    void checkSampleValues(TstForm &form);

    QTemporaryDir m_folder;
    QTemporaryDir m_outside;
};

// Runs once before all tests. It registers every class the layouts name and the "tst" picture
// format, then writes the picture files that picturesAreReadFromFilesBesideTheLayout and the
// picture error rows read.
void TstLayout::initTestCase()
{
    tk::ClassRegistry::registerClass<TstForm>();
    tk::ClassRegistry::registerClass<TstGauge>();
    tk::ClassRegistry::registerClass<TstPeer>();
    tk::ClassRegistry::registerClass<TstStranger>();
    tk::ClassRegistry::registerClass<TstShelf>();
    tk::ClassRegistry::registerClass<TSetupSupporter>();
    tk::ClassRegistry::registerClass<TPopupMenu>();
    tk::ClassRegistry::registerClass<TMenuItem>();
    tk::ClassRegistry::registerClass<TRadioPanel>();
    // Registering a class a second time must not fail or change the first registration.
    tk::ClassRegistry::registerClass<TstPeer>(); // twice is harmless
    tk::registerGraphicFormat(QStringLiteral("tst"), QStringLiteral("Test picture"), decodeTst);

    QVERIFY(m_folder.isValid() && m_outside.isValid());
    // Reports failure when the file cannot be opened or the write is short, so a QVERIFY catches
    // either.
    const auto put = [](const QString &path, const QByteArray &data) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    };
    QVERIFY(put(m_folder.filePath(QStringLiteral("card.tst")), "TST:4x5"));
    QVERIFY(put(m_folder.filePath(QStringLiteral("corrupt.tst")), "garbage"));
    QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("pictures")));
    QVERIFY(put(m_folder.filePath(QStringLiteral("pictures/small.tst")), "TST:1x1"));
    QVERIFY(put(m_outside.filePath(QStringLiteral("secret.tst")), "TST:9x9"));
    // escape.tst looks like a file beside the layout but links into m_outside. The "picture
    // through a link out" row expects the reader to refuse it with a message containing "outside".
    QVERIFY(QFile::link(m_outside.filePath(QStringLiteral("secret.tst")), m_folder.filePath(QStringLiteral("escape.tst"))));
}

// Checks every value SampleLayout sets, so roundTripKeepsEveryValue can run the same checks on a
// freshly read form and on one read from the writer's output. QVERIFY and QCOMPARE return from
// this helper only, not from the calling test.
void TstLayout::checkSampleValues(TstForm &form)
{
    auto *gauge = form.findChild<TstGauge *>(QStringLiteral("Gauge1"));
    auto *inner = form.findChild<TstPeer *>(QStringLiteral("InnerPeer"));
    auto *shelf = form.findChild<TstShelf *>(QStringLiteral("Shelf1"));
    auto *supporter = form.findChild<TSetupSupporter *>(QStringLiteral("Supporter1"));
    auto *last = form.findChild<TstPeer *>(QStringLiteral("LastPeer"));
    auto *gaugeMenu = form.findChild<TPopupMenu *>(QStringLiteral("GaugeMenu"));
    QVERIFY(gauge && inner && shelf && supporter && last && gaugeMenu);

    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.caption(), QStringLiteral("Setup"));
    QCOMPARE(form.menu, last);
    QCOMPARE(form.onActivate.handlerName(), QByteArray("HandlerName"));

    // Controls in the layout become child widgets of the form.
    QCOMPARE(gauge->parentWidget(), &form);
    QCOMPARE(gauge->pos(), QPoint(12, 34));
    QCOMPARE(gauge->anchors(), tk::TAnchors(tk::akRight | tk::akBottom));
    QCOMPARE(gauge->stretch(), true);
    QCOMPARE(gauge->count, -5);
    QCOMPARE(gauge->level, uchar(255));
    QCOMPARE(gauge->ratio, 0.25);
    QCOMPARE(gauge->caption, QStringLiteral("Grüße"));
    QCOMPARE(gauge->items, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(gauge->shade, QColor(0x10, 0x20, 0x30));
    QCOMPARE(gauge->mode, TstGauge::mdSlow);
    QCOMPARE(gauge->options, TstGauge::TOptions(TstGauge::opItalic));
    QCOMPARE(gauge->onClick.handlerName(), QByteArray("HandlerName"));
    QCOMPARE(gauge->peer, last);
    QCOMPARE(gauge->picture()->encodedData(), QByteArray("TST:2x3"));
    QCOMPARE(gauge->picture()->image().size(), QSize(2, 3));
    QCOMPARE(gauge->autoSize, false);
    QCOMPARE(gauge->onMouseDown().handlerName(), QByteArray("GaugeMouseDown"));
    // Field order {MinWidth, MinHeight, MaxWidth, MaxHeight}: with MinWidth 10 and MaxHeight 300,
    // the unset limits are 0.
    QCOMPARE(gauge->constraints(), (tk::SizeConstraints{10, 0, 0, 300}));
    QCOMPARE(gauge->minimumSize(), QSize(10, 0));
    // A zero maximum means no limit, so the width stays at QWIDGETSIZE_MAX while the height is
    // capped at 300.
    QCOMPARE(gauge->maximumSize(), QSize(QWIDGETSIZE_MAX, 300));
    QCOMPARE(gauge->popupMenu(), gaugeMenu);
    // Placed among the form's components, the menu is still a menu that pops up.
    QCOMPARE(gaugeMenu->windowType(), Qt::Popup);
    QCOMPARE(gaugeMenu->count(), 3);
    QCOMPARE(gaugeMenu->item(0)->caption(), QStringLiteral("&Copy"));
    QCOMPARE(gaugeMenu->item(0)->onClick().handlerName(), QByteArray("HandlerName"));
    QVERIFY(!gaugeMenu->item(0)->isSeparator());
    // A caption of "-" is a separator line, as in the classic kit.
    QVERIFY(gaugeMenu->item(1)->isSeparator());
    QCOMPARE(gaugeMenu->item(1)->caption(), QStringLiteral("-"));
    QVERIFY(gaugeMenu->item(1)->text().isEmpty());
    QCOMPARE(gaugeMenu->item(2)->objectName(), QStringLiteral("PasteItem"));

    QCOMPARE(inner->parent(), gauge);
    QCOMPARE(inner->text, QStringLiteral("inner"));
    // "FORM1" resolves to the form named Form1: name lookup ignores case, as the duplicate-name
    // rows also show.
    QCOMPARE(inner->owner, &form);
    QCOMPARE(namesOf(shelf->layoutChildren()), QStringList({QStringLiteral("ShelfPeerA"), QStringLiteral("ShelfPeerB")}));
    // "shelfpeera" resolves to ShelfPeerA in the same case-insensitive way, across siblings inside
    // the shelf.
    QCOMPARE(static_cast<TstPeer *>(shelf->layoutChildren().at(1))->next, shelf->layoutChildren().at(0));
    QCOMPARE(supporter->changeButtons(), false);
    // Read through the meta-object as uchar, the type the supporter publishes it with.
    QCOMPARE(supporter->property("Channels").value<uchar>(), uchar(4));
    QCOMPARE(supporter->companyName(), QStringLiteral("Acme"));
    QCOMPARE(supporter->onBeginCalib().handlerName(), QByteArray("HandlerName"));
    QCOMPARE(supporter->onGetCardString().handlerName(), QByteArray("CardText"));
    QCOMPARE(supporter->onGetCalibString().handlerName(), QByteArray("CalibText"));
    QCOMPARE(last->text, QStringLiteral("last"));
}

void TstLayout::roundTripKeepsEveryValue()
{
    TstForm first;
    tk::LayoutReader::read(&first, SampleLayout, QStringLiteral("sample.json"), m_folder.path());
    checkSampleValues(first);
    // The written layout must read back to the same values, and writing that second form must give
    // byte-for-byte the same JSON, so the writer's output is stable.
    const QByteArray written = tk::LayoutWriter::write(&first);

    TstForm second;
    tk::LayoutReader::read(&second, written, QStringLiteral("written.json"), m_folder.path());
    checkSampleValues(second);
    QCOMPARE(tk::LayoutWriter::write(&second), written);

    // Values equal to the declared default survive because a new component starts elsewhere.
    QCOMPARE(writtenProperties(parsed(written), QStringLiteral("Supporter1")).value(QStringLiteral("ChangeButtons")), QJsonValue(false));
    // A new gauge starts with AutoSize true, so false must be written even though it equals the
    // declared default.
    QCOMPARE(writtenProperties(parsed(written), QStringLiteral("Gauge1")).value(QStringLiteral("AutoSize")), QJsonValue(false));
    // Only the limits that are set.
    QCOMPARE(writtenProperties(parsed(written), QStringLiteral("Gauge1")).value(QStringLiteral("Constraints")),
             QJsonValue(parsed(R"({"MinWidth": 10, "MaxHeight": 300})")));
}

void TstLayout::writesOnlyValuesWorthStoring_data()
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<QByteArray>("expected");

    // Each row reads one component named C1 with the given properties into a form and compares
    // what the writer stores for it. The form's own properties must come out empty.
    QTest::newRow("defaults spelled out") << QByteArray("TstGauge")
        << QByteArray(R"({"Stretch": false, "Level": 8, "Mode": "mdNormal", "Options": ["opBold", "opFramed"],
                         "Caption": "", "Count": 0, "Anchors": ["akTop", "akLeft"], "Visible": true})")
        << QByteArray(R"({"AutoSize": true})");
    // Keeping a value needs only one comparison to fail: here it equals the declared default but
    // not a new gauge.
    QTest::newRow("declared default unlike a new gauge") << QByteArray("TstGauge")
        << QByteArray(R"({"AutoSize": false})") << QByteArray(R"({"AutoSize": false})");
    // The input order opItalic, opBold is written back as opBold, opItalic; JSON arrays compare by
    // order, so this checks the sort.
    QTest::newRow("changed values, flags in key order") << QByteArray("TstGauge")
        << QByteArray(R"({"Level": 9, "Options": ["opItalic", "opBold"], "Mode": "mdFast", "Left": 3, "Items": ["x"]})")
        << QByteArray(R"({"AutoSize": true, "Level": 9, "Options": ["opBold", "opItalic"], "Mode": "mdFast", "Left": 3, "Items": ["x"]})");
    // An empty set is written as [] because it differs from the gauge's defaults, rather than
    // being dropped as nothing.
    QTest::newRow("no flags at all") << QByteArray("TstGauge")
        << QByteArray(R"({"Options": [], "Anchors": []})") << QByteArray(R"({"AutoSize": true, "Options": [], "Anchors": []})");
    QTest::newRow("new supporter") << QByteArray("TSetupSupporter") << QByteArray("{}")
        << QByteArray(R"({"ChangeButtons": true})");
    // Channels 8 and MultiPort false are dropped as the supporter's defaults, while ChangeButtons
    // false is kept.
    QTest::newRow("supporter without change buttons") << QByteArray("TSetupSupporter")
        << QByteArray(R"({"ChangeButtons": false, "Channels": 8, "MultiPort": false})")
        << QByteArray(R"({"ChangeButtons": false})");
    // A published name need not begin with a capital.
    QTest::newRow("supporter without the word Series") << QByteArray("TSetupSupporter")
        << QByteArray(R"({"bSeries": false})") << QByteArray(R"({"ChangeButtons": true, "bSeries": false})");
    QTest::newRow("plain peer") << QByteArray("TstPeer") << QByteArray(R"({"Text": ""})") << QByteArray("{}");
    // A new panel starts without bevel although the declared default is a raised one.
    QTest::newRow("info panel") << QByteArray("TRadioPanel")
        << QByteArray(R"({"BiDiMode": "bdRightToLeft", "Ctl3D": false, "ParentBiDiMode": true, "Visible": false})")
        << QByteArray(R"({"BevelOuter": "bvNone", "BiDiMode": "bdRightToLeft", "Ctl3D": false})");
    // Zero limits are the unset state, so nothing about Constraints is written.
    QTest::newRow("no size limits") << QByteArray("TstGauge")
        << QByteArray(R"({"Constraints": {"MinWidth": 0, "MaxHeight": 0}})") << QByteArray(R"({"AutoSize": true})");
}

// No picture folder is passed, since no row here uses a picture file.
void TstLayout::writesOnlyValuesWorthStoring()
{
    QFETCH(QByteArray, className);
    QFETCH(QByteArray, properties);
    QFETCH(QByteArray, expected);

    TstForm form;
    tk::LayoutReader::read(&form, formWithChildren(R"([{"class": ")" + className + R"(", "name": "C1", "properties": )" + properties + "}]"),
                           QStringLiteral("defaults.json"), QString());
    const QJsonObject written = parsed(tk::LayoutWriter::write(&form));
    QCOMPARE(writtenProperties(written, QStringLiteral("C1")), parsed(expected));
    // The form's Caption, Menu and OnActivate were never set, so nothing is written for it.
    QCOMPARE(writtenProperties(written, QStringLiteral("Form1")), QJsonObject());
}

// Without a registered class, an empty Caption has nothing to compare with and must be written.
// Otherwise a reader would leave the constructor's "Untitled" in place, and the round trip would
// change the caption.
void TstLayout::unregisteredFormKeepsValuesWithoutDeclaredDefault()
{
    TstBareForm form;
    tk::LayoutReader::read(&form, R"({"class": "TstBareForm", "name": "Bare", "properties": {"Caption": ""}})",
                           QStringLiteral("bare.json"), QString());
    const QByteArray written = tk::LayoutWriter::write(&form);
    QCOMPARE(writtenProperties(parsed(written), QStringLiteral("Bare")), parsed(R"({"Caption": ""})"));

    TstBareForm copy;
    tk::LayoutReader::read(&copy, written, QStringLiteral("written.json"), QString());
    // The written "" reaches the new form and overrides "Untitled".
    QCOMPARE(copy.caption, QString());
}

// Uses the loaded() and setter logs to check the order in which the reader works. Plain properties
// are set while loading, references are set later but still while loading, and loaded() runs after
// loading has ended.
void TstLayout::componentsSeeTheLoadingStateAndLoadedRunsLast()
{
    TstForm form;
    tk::LayoutReader::read(&form, SampleLayout, QStringLiteral("sample.json"), m_folder.path());

    // The gauge's Peer and the form's Menu name a component further down the file: they are
    // set after every other property, still while loading, and before loaded() runs.
    QCOMPARE(events, QStringList({
        QStringLiteral("form Caption set, loading 1"),
        QStringLiteral("Gauge1.Stretch set, loading 1"),
        QStringLiteral("Gauge1.Peer set to LastPeer, loading 1"),
        QStringLiteral("form loaded, loading 0, menu LastPeer"),
        QStringLiteral("Gauge1 loaded, loading 0, peer LastPeer"),
    }));
    // Reading succeeded, so no component may remain in the loading state.
    QCOMPARE(loadingComponents(&form), QStringList());
}

// Calls the events the sample bound and checks that they reach the form's slots with their
// arguments, and that return values and pointer arguments come back to the caller.
void TstLayout::eventsAreBoundToTheFormsHandlers()
{
    TstForm form;
    tk::LayoutReader::read(&form, SampleLayout, QStringLiteral("sample.json"), m_folder.path());
    auto *gauge = form.findChild<TstGauge *>(QStringLiteral("Gauge1"));
    auto *supporter = form.findChild<TSetupSupporter *>(QStringLiteral("Supporter1"));

    gauge->onClick(gauge);
    supporter->onBeginCalib()(supporter);
    form.onActivate(&form);
    // Each sender-only event reaches HandlerName with its own sender, in call order.
    QCOMPARE(form.handled, QList<QObject *>({gauge, supporter, &form}));

    // Arguments beyond the sender reach the handler, and its result comes back.
    gauge->onMouseDown()(gauge, tk::mbRight, tk::ssShift | tk::ssRight, 7, 8);
    // arg() prints the button and the shift set as their integer values; qint32 x and int y arrive
    // as 7 and 8.
    QCOMPARE(form.calls, QStringList({QStringLiteral("down 1 17 at 7,8")}));
    QCOMPARE(supporter->onGetCardString()(supporter, -3), QStringLiteral("card -3"));

    // The handler changes the caller's flag.
    bool itsAllBad = true;
    QStringList lines;
    for (uchar channel = 1; channel <= 3; ++channel)
        lines.append(supporter->onGetCalibString()(supporter, channel, &itsAllBad));
    QCOMPARE(lines, QStringList({QStringLiteral("channel 1, all bad so far: 1"), QStringLiteral("channel 2, all bad so far: 1"),
                                 QStringLiteral("channel 3, all bad so far: 0")}));
    QVERIFY(!itsAllBad);
    // Seven calls so far: three sender-only ones, then the mouse, card and three calibration
    // calls. mid(3) skips the first three.
    QCOMPARE(form.handled.mid(3), QList<QObject *>({gauge, supporter, supporter, supporter, supporter}));

    // Unassigned events are skipped and give an empty result; so do events whose form is gone.
    TSetupSupporter bare;
    QCOMPARE(bare.onGetCalibString()(&bare, 0, &itsAllBad), QString());
    auto *gone = new TstForm;
    // Binding directly by name to a live form succeeds, so the event tests true before the form is
    // deleted.
    const TCalibEvent orphan = TCalibEvent::bind(gone, "CalibText");
    QVERIFY(orphan);
    delete gone;
    // The binding still exists, but with its form gone the call is skipped and gives an empty
    // string instead of reaching a deleted object.
    QCOMPARE(orphan(&bare, 0, &itsAllBad), QString());
}

// Writes a layout file into m_folder so readFile resolves picture file names against that file's
// own folder, including one in a subfolder.
void TstLayout::picturesAreReadFromFilesBesideTheLayout()
{
    const QString layoutPath = m_folder.filePath(QStringLiteral("pictures.json"));
    QFile file(layoutPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(formWithChildren(R"([{"class": "TstGauge", "name": "G1", "properties": {"Picture": {"file": "card.tst"}}},
                                    {"class": "TstGauge", "name": "G2", "properties": {"Picture": {"file": "pictures/small.tst"}}}])"));
    file.close();

    TstForm form;
    // No folder is passed here; pictures are looked up beside layoutPath.
    tk::LayoutReader::readFile(&form, layoutPath);
    const tk::Picture *card = form.findChild<TstGauge *>(QStringLiteral("G1"))->picture();
    QCOMPARE(card->encodedData(), QByteArray("TST:4x5"));
    QCOMPARE(card->formatExtension(), QStringLiteral("tst"));
    QCOMPARE(card->image().size(), QSize(4, 5));
    QCOMPARE(form.findChild<TstGauge *>(QStringLiteral("G2"))->picture()->image().size(), QSize(1, 1));

    // Written back, the picture travels inline and needs no file any more.
    TstForm copy;
    // No picture folder is given for the copy, so reading can succeed only if the writer embedded
    // the picture data inline.
    tk::LayoutReader::read(&copy, tk::LayoutWriter::write(&form), QStringLiteral("copy.json"), QString());
    QCOMPARE(copy.findChild<TstGauge *>(QStringLiteral("G1"))->picture()->encodedData(), QByteArray("TST:4x5"));

    const QString missing = m_folder.filePath(QStringLiteral("missing.json"));
    try {
        tk::LayoutReader::readFile(&copy, missing);
        QFAIL("a missing layout file was read");
    } catch (const tk::LayoutError &error) {
        // The message for an unreadable layout must start with the full path and ": ".
        QVERIFY2(error.message().startsWith(missing + QStringLiteral(": ")), qPrintable(error.message()));
    }
}

// Each row is a broken layout and the pieces its error message must contain. gauge and property()
// build the place prefix that errors on G1's properties share.
void TstLayout::readErrorsNameTheFileAndThePlace_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("expected");
    const auto row = [](const char *name, const QByteArray &json, const QStringList &expected) {
        QTest::newRow(name) << json << expected;
    };
    const QString gauge = QStringLiteral("component G1 (TstGauge)");
    // For example, property("Count") gives "component G1 (TstGauge), property Count: ".
    const auto property = [&](const char *name) { return QStringLiteral("%1, property %2: ").arg(gauge, QLatin1String(name)); };

    // The missing colon after "name" on the third line must be reported with line and column from
    // the JSON parser.
    row("malformed JSON", "{\n  \"class\": \"TstForm\",\n  \"name\" \"Form1\"\n}", {QStringLiteral("line 3, column 11: missing name separator")});
    row("empty file", "", {QStringLiteral("line 1, column 1: ")});
    row("not an object", "[1, 2]", {QStringLiteral("top level")});
    // Deep nesting must be turned into a positioned parse error instead of exhausting the reader.
    row("nesting beyond reason", QByteArray(100000, '['), {QStringLiteral("line 1, column ")});
    row("root class mismatch", R"({"class": "TstGauge", "name": "Form1"})",
        {QStringLiteral("component Form1 (TstGauge): "), QStringLiteral("TstForm")});
    row("root without name", R"({"class": "TstForm"})", {QStringLiteral("the top-level component: "), QStringLiteral("\"name\"")});
    row("class not a string", formWithChildren(R"([{"class": 5, "name": "X1"}])"), {QStringLiteral("component X1: "), QStringLiteral("\"class\"")});
    row("unknown class", formWithChildren(R"([{"class": "TNowhere", "name": "X1"}])"),
        {QStringLiteral("component X1 (TNowhere): unknown class TNowhere")});
    // A child without a name is identified by its 1-based position among its parent's children.
    row("child without name", formWithChildren(R"([{"class": "TstPeer", "name": "P1"}, {"class": "TstPeer"}])"),
        {QStringLiteral("child 2 of component Form1 (TstForm): "), QStringLiteral("\"name\"")});
    row("unknown key", formWithChildren(R"([{"class": "TstPeer", "name": "P1", "propertys": {}}])"),
        {QStringLiteral("component P1 (TstPeer): unknown key \"propertys\"")});
    row("empty key", formWithChildren(R"([{"class": "TstPeer", "name": "P1", "": 1}])"),
        {QStringLiteral("component P1 (TstPeer): unknown key \"\"")});
    row("properties not an object", gaugeWith("[]"), {gauge + QStringLiteral(": "), QStringLiteral("\"properties\"")});
    row("children not an array", formWithChildren(R"({"class": "TstPeer"})"), {QStringLiteral("component Form1 (TstForm): "), QStringLiteral("\"children\"")});
    row("child not an object", formWithChildren("[5]"), {QStringLiteral("child 1 of component Form1 (TstForm): ")});
    row("control on a non-visual component", formWithChildren(R"([{"class": "TstPeer", "name": "P1", "children": [{"class": "TstGauge", "name": "G1"}]}])"),
        {gauge + QStringLiteral(": "), QStringLiteral("P1")});
    row("control in a menu", formWithChildren(R"([{"class": "TPopupMenu", "name": "Menu1", "children": [{"class": "TMenuItem", "name": "Item1"}, {"class": "TstGauge", "name": "G1"}]}])"),
        {gauge + QStringLiteral(": a TstGauge cannot be placed in Menu1")});
    // Names clash regardless of case: PEER1 repeats Peer1.
    row("duplicate name", formWithChildren(R"([{"class": "TstPeer", "name": "Peer1"}, {"class": "TstPeer", "name": "PEER1"}])"),
        {QStringLiteral("component PEER1 (TstPeer): duplicate name")});
    row("duplicate name beyond ASCII", formWithChildren("[{\"class\": \"TstPeer\", \"name\": \"\xc3\x84rger1\"}, {\"class\": \"TstPeer\", \"name\": \"\xc3\xa4RGER1\"}]"),
        {QString::fromUtf8("component \xc3\xa4RGER1 (TstPeer): duplicate name: \xc3\x84rger1")});
    // The form's own name counts too, so a child named form1 clashes with Form1.
    row("name of the form again", formWithChildren(R"([{"class": "TstPeer", "name": "form1"}])"),
        {QStringLiteral("component form1 (TstPeer): duplicate name")});

    row("unknown property", gaugeWith(R"({"Stretchy": true})"), {property("Stretchy"), QStringLiteral("unknown property")});
    row("Qt's own property", gaugeWith(R"({"objectName": "x"})"), {property("objectName"), QStringLiteral("unknown property")});
    // A property with STORED false is as unknown to the reader as one that does not exist.
    row("property not stored", gaugeWith(R"({"Cache": 1})"), {property("Cache"), QStringLiteral("unknown property")});
    row("string for bool", gaugeWith(R"({"Stretch": "yes"})"), {property("Stretch"), QStringLiteral("expected true or false")});
    row("string for number", gaugeWith(R"({"Count": "5"})"), {property("Count"), QStringLiteral("whole number")});
    row("fraction for int", gaugeWith(R"({"Count": 1.5})"), {property("Count"), QStringLiteral("whole number")});
    // Only the place is required here; the wording for 1e300 is left open.
    row("huge number", gaugeWith(R"({"Count": 1e300})"), {property("Count")});
    // 2147483648 is one above the largest 32-bit int.
    row("int beyond int", gaugeWith(R"({"Count": 2147483648})"), {property("Count"), QStringLiteral("out of range")});
    row("uchar above 255", gaugeWith(R"({"Level": 256})"), {property("Level"), QStringLiteral("out of range")});
    row("negative uchar", gaugeWith(R"({"Level": -1})"), {property("Level"), QStringLiteral("out of range")});
    row("bool for double", gaugeWith(R"({"Ratio": true})"), {property("Ratio"), QStringLiteral("expected a number")});
    row("number in a string list", gaugeWith(R"({"Items": ["a", 1]})"), {property("Items"), QStringLiteral("array of strings")});
    row("colour by name", gaugeWith(R"({"Shade": "red"})"), {property("Shade"), QStringLiteral("#rrggbb")});
    row("unknown enum key", gaugeWith(R"({"Mode": "mdTurbo"})"), {property("Mode"), QStringLiteral("unknown value \"mdTurbo\"")});
    row("enum by number", gaugeWith(R"({"Mode": 1})"), {property("Mode")});
    row("flags as one string", gaugeWith(R"({"Options": "opBold"})"), {property("Options"), QStringLiteral("array")});
    // One unknown key spoils the whole set, even after a valid one.
    row("unknown flag key", gaugeWith(R"({"Options": ["opBold", "opHuge"]})"), {property("Options"), QStringLiteral("\"opHuge\"")});
    row("handler the form lacks", gaugeWith(R"({"OnClick": "NoSuchHandler"})"), {property("OnClick"), QStringLiteral("NoSuchHandler")});
    row("handler not a name", gaugeWith(R"({"OnClick": 1})"), {property("OnClick")});
    row("typed handler the form lacks", gaugeWith(R"({"OnMouseDown": "NoSuchHandler"})"),
        {property("OnMouseDown"), QStringLiteral("has no handler NoSuchHandler(QObject*,tk::TMouseButton,")});
    row("sender-only handler for a typed event", gaugeWith(R"({"OnMouseDown": "HandlerName"})"),
        {property("OnMouseDown"), QStringLiteral("HandlerName(QObject*) of the form TstForm does not fit")});
    // The message names the signature the event calls, so the reader has to report the mismatch in
    // both directions.
    row("typed handler for a sender-only event", gaugeWith(R"({"OnClick": "GaugeMouseDown"})"),
        {property("OnClick"), QStringLiteral("does not fit this event, which calls GaugeMouseDown(QObject*)")});
    const QString calib = QStringLiteral("component S1 (TSetupSupporter), property OnGetCalibString: ");
    const auto supporterWith = [](const QByteArray &handler) {
        return formWithChildren(R"([{"class": "TSetupSupporter", "name": "S1", "properties": {"OnGetCalibString": ")" + handler + R"("}}])");
    };
    // The message must show both the form's signature and the one the event needs, differing only
    // in bool against bool*.
    row("flag taken by value", supporterWith("CalibFlagByValue"),
        {calib, QStringLiteral("CalibFlagByValue(QObject*,uchar,bool) of the form"), QStringLiteral("QString CalibFlagByValue(QObject*,uchar,bool*)")});
    row("no text returned", supporterWith("CalibWithoutText"), {calib, QStringLiteral("void CalibWithoutText(QObject*,uchar,bool*)")});
    row("size limits not an object", gaugeWith(R"({"Constraints": 100})"), {property("Constraints"), QStringLiteral("expected an object")});
    row("unknown size limit", gaugeWith(R"({"Constraints": {"MinWidht": 100}})"),
        {property("Constraints"), QStringLiteral("unknown size limit \"MinWidht\" (there are MinWidth, MinHeight, MaxWidth, MaxHeight)")});
    row("size limit as a string", gaugeWith(R"({"Constraints": {"MaxWidth": "100"}})"), {property("Constraints"), QStringLiteral("MaxWidth: expected a whole number")});
    row("negative size limit", gaugeWith(R"({"Constraints": {"MinHeight": -1}})"), {property("Constraints"), QStringLiteral("MinHeight: -1 is negative")});
    // 1e10 does not fit an int, so the limit is out of range even though it is a whole number.
    row("size limit beyond int", gaugeWith(R"({"Constraints": {"MaxHeight": 1e10}})"), {property("Constraints"), QStringLiteral("MaxHeight: "), QStringLiteral("out of range")});
    row("maximum below minimum", gaugeWith(R"({"Constraints": {"MinWidth": 50, "MaxWidth": 20}})"),
        {property("Constraints"), QStringLiteral("MaxWidth 20 is below MinWidth 50")});
    row("popup menu of a wrong class", gaugeWith(R"({"PopupMenu": "Other1"})"), {property("PopupMenu"), QStringLiteral("Other1 is a TstStranger, not a TPopupMenu")});
    row("dangling popup menu", gaugeWith(R"({"PopupMenu": "NoMenu"})"), {property("PopupMenu"), QStringLiteral("dangling reference to NoMenu")});
    row("dangling reference", gaugeWith(R"({"Peer": "Nobody"})"), {property("Peer"), QStringLiteral("dangling reference to Nobody")});
    row("reference to a wrong class", gaugeWith(R"({"Peer": "Other1"})"), {property("Peer"), QStringLiteral("Other1 is a TstStranger")});
    // References go to components only, and the form's class is not a TstPeer, so naming it must
    // fail.
    row("reference to the form", gaugeWith(R"({"Peer": "Form1"})"), {property("Peer"), QStringLiteral("Form1 is a TstForm")});
    row("reference not a name", gaugeWith(R"({"Peer": ["Other1"]})"), {property("Peer")});

    const QString picture = property("Picture");
    // File names that climb above the layout's folder, absolute paths and Qt resource paths must
    // all be refused.
    row("picture file with ..", pictureWith(R"({"file": "pictures/../../card.tst"})"), {picture, QStringLiteral("pictures/../../card.tst")});
    row("absolute picture file", pictureWith(R"({"file": "/etc/hostname"})"), {picture, QStringLiteral("/etc/hostname")});
    row("resource picture file", pictureWith(R"({"file": ":/anything.png"})"), {picture});
    // escape.tst is a link into m_outside. Reading it is refused, and the message mentions
    // "outside".
    row("picture through a link out", pictureWith(R"({"file": "escape.tst"})"), {picture, QStringLiteral("outside")});
    row("picture file missing", pictureWith(R"({"file": "missing.tst"})"), {picture, QStringLiteral("\"missing.tst\" not found")});
    row("corrupt picture file", pictureWith(R"({"file": "corrupt.tst"})"), {picture, QStringLiteral("corrupt.tst: not a tst picture")});
    row("corrupt picture data", pictureWith(R"({"format": "tst", "data": ")" + base64("TST:oops") + R"("})"),
        {picture, QStringLiteral("not a tst picture")});
    row("picture data not base64", pictureWith(R"({"format": "tst", "data": "%%%"})"), {picture, QStringLiteral("base64")});
    row("unknown picture format", pictureWith(R"({"format": "xyz", "data": ")" + base64("TST:1x1") + R"("})"),
        {picture, QStringLiteral("unknown picture format")});
    // A picture gives either a file or format and data, never both.
    row("picture both ways", pictureWith(R"({"file": "card.tst", "format": "tst"})"), {picture});
    row("picture as a string", pictureWith(R"("card.tst")"), {picture});
}

// Each row must throw a LayoutError whose message starts with the file name passed in and contains
// every expected part. The failed read must not leave the form or any component it created in the
// loading state.
void TstLayout::readErrorsNameTheFileAndThePlace()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, expected);

    TstForm form;
    try {
        tk::LayoutReader::read(&form, json, QStringLiteral("errors.json"), m_folder.path());
        QFAIL("the layout was read without an error");
    } catch (const tk::LayoutError &error) {
        const QString message = error.message();
        // The file name is the first part of every message, before the place inside the layout.
        QVERIFY2(message.startsWith(QStringLiteral("errors.json: ")), qPrintable(message));
        for (const QString &part : expected)
            QVERIFY2(message.contains(part), qPrintable(QStringLiteral("\"%1\" lacks \"%2\"").arg(message, part)));
    }
    // Runs after the catch as well, so a failure partway through a read must still end the loading
    // state.
    QCOMPARE(loadingComponents(&form), QStringList());
}

// Damages SampleLayout at every node of its JSON tree, one replacement at a time. Each variant
// must either read or throw a LayoutError naming the file, and in both cases leave nothing
// loading.
void TstLayout::anyDamageToALayoutGivesALayoutError()
{
    // Null, a bool, a negative number, a number too large for any int, a component name, a nested
    // array holding an empty object, and a picture object with a non-string file: values likely to
    // be the wrong type in most places.
    const QList<QJsonValue> replacements{
        QJsonValue(), true, -1, 1e300, QStringLiteral("Gauge1"), QJsonArray{QJsonArray{QJsonObject{}}}, QJsonObject{{QStringLiteral("file"), 1}},
    };
    int reads = 0;
    int errors = 0;
    QStringList problems;
    // The identity rebuild means replacements at the root are passed on unchanged.
    forEachMutation(parsed(SampleLayout), replacements, [](const QJsonValue &value) { return value; }, [&](const QJsonValue &damaged) {
        // Only objects can be serialised as a document, so non-object roots are sent as "0". That
        // must fail as not an object at the top level.
        const QByteArray json = damaged.isObject() ? QJsonDocument(damaged.toObject()).toJson() : QByteArray("0");
        TstForm form;
        ++reads;
        try {
            tk::LayoutReader::read(&form, json, QStringLiteral("damaged.json"), m_folder.path());
        } catch (const tk::LayoutError &error) {
            ++errors;
            if (!error.message().startsWith(QStringLiteral("damaged.json: ")))
                problems.append(error.message());
        }
        // Checked after successful reads as well, so every variant must end loading.
        if (!loadingComponents(&form).isEmpty())
            problems.append(QStringLiteral("left loading: ") + QString::fromUtf8(json));
    });
    QCOMPARE(problems, QStringList());
    // Each node gives seven variants, so more than 400 reads shows the walk covered the whole
    // sample rather than stopping near the root.
    QVERIFY(reads > 400);
    // Some damage is still valid, e.g. Caption set to "Gauge1"; more than half must still be
    // caught, or the reader is accepting too much.
    QVERIFY(errors > reads / 2);
}

QTEST_MAIN(TstLayout)
#include "tst_layout.moc"
