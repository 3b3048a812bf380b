// Layout text: what a designer's save writes. An unchanged layout comes back to the byte, a
// change touches only its own place, and whatever is written reads back to the same layout.

#include "toolkit/layout/layoutnode.h"
#include "toolkit/layout/layoutformatting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <functional>

namespace {

using Node = tk::LayoutNode;

// The layout the text stands for, with its properties in the text's order.
Node nodeFromJson(const QJsonObject &json)
{
    // Builds a node from parsed JSON, leaving defaults empty. Properties follow QJsonObject
    // iteration, which runs by key.
    Node node;
    node.className = json.value(QStringLiteral("class")).toString();
    node.name = json.value(QStringLiteral("name")).toString();
    const QJsonObject properties = json.value(QStringLiteral("properties")).toObject();
    for (auto it = properties.begin(); it != properties.end(); ++it)
        node.properties.emplace_back(it.key(), it.value());
    for (const QJsonValue &child : json.value(QStringLiteral("children")).toArray())
        node.children.push_back(nodeFromJson(child.toObject()));
    return node;
}

// Turns a node into the JSON object a plain writer should produce. Empty properties and empty
// children are left out, as Item1 is in the plain sample.
QJsonObject jsonOf(const Node &node)
{
    QJsonObject json{{QStringLiteral("class"), node.className}, {QStringLiteral("name"), node.name}};
    QJsonObject properties;
    for (const auto &[key, value] : node.properties)
        properties.insert(key, value);

    if (!properties.isEmpty())
        json.insert(QStringLiteral("properties"), properties);
    QJsonArray children;
    for (const Node &child : node.children)
        children.append(jsonOf(child));
    if (!children.isEmpty())
        json.insert(QStringLiteral("children"), children);
    return json;
}

// Replaces an existing value in place, keeping its position; a new key is appended at the end.
void store(Node &node, const QString &key, const QJsonValue &value)
{
    for (auto &entry : node.properties) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    node.properties.emplace_back(key, value);
}

// Erase-remove idiom: removes every entry with the key, and does nothing if the key is absent.
void removeProperty(Node &node, const QString &key)
{
    node.properties.erase(std::remove_if(node.properties.begin(), node.properties.end(),
                                         [&key](const auto &entry) { return entry.first == key; }),
                          node.properties.end());
}

// Why the text does not say what the layout is; empty when it does. A default the text spells
// out counts when it is the component's value.
QString mismatch(const QJsonObject &text, const Node &node)
{
    // Returns the first difference found, as the component's name followed by what differs,
    // walking the text's properties, then the node's, then the children in order.
    const QString place = node.name;
    if (text.value(QStringLiteral("class")).toString() != node.className || text.value(QStringLiteral("name")).toString() != node.name)
        return place + QStringLiteral(": class or name");
    const QJsonObject properties = text.value(QStringLiteral("properties")).toObject();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        // True when the list has this exact key with this exact value. A key with another value
        // does not count.
        const auto holds = [&](const auto &list) {
            return std::any_of(list.begin(), list.end(), [&](const auto &entry) { return entry.first == it.key() && entry.second == it.value(); });
        };
        // A property in the text passes when the node stores it, or when it is one of the node's
        // defaults with the same value. For example, Kind htOptions passes with default htOptions,
        // but not when the default is htSettings.
        if (!holds(node.properties) && !holds(node.defaults))
            return place + QStringLiteral(": ") + it.key();
    }
    // The reverse check: every stored property must appear in the text. Defaults may be absent.
    for (const auto &entry : node.properties) {
        if (!properties.contains(entry.first))
            return place + QStringLiteral(": no ") + entry.first;
    }
    const QJsonArray children = text.value(QStringLiteral("children")).toArray();
    // Children are compared by count and then pairwise in order, so a reorder in the node must be
    // mirrored in the text.
    if (size_t(children.size()) != node.children.size())
        return place + QStringLiteral(": children");
    for (size_t i = 0; i < node.children.size(); ++i) {
        const QString problem = mismatch(children.at(qsizetype(i)).toObject(), node.children[i]);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

// First direct child with the name, or null. The test changes dereference the result straight
// away, so the name must exist.
Node *child(Node &node, const QString &name)
{
    for (Node &candidate : node.children) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

// A layout written by hand, with the habits such files have: bounds on one line, short
// components on one line, escapes in strings, a multi-line list.
const QByteArray Sample = R"({
  "class": "TForm",
  "name": "Form",
  "properties": {
    "Left": 10,
    "Caption": "A \u00b1 B",
    "Lines": [
      "one",
      "two"
    ]
  },
  "children": [
    {
      "class": "TBox",
      "name": "Box1",
      "properties": {
        "Left": 160, "Top": 80, "Width": 25, "Height": 217,
        "Kind": "htOptions"
      }
    },
    { "class": "TItem", "name": "Item1", "properties": { "Caption": "&File" } },
    {
      "class": "TBox",
      "name": "Box2",
      "properties": { "Left": 1, "Top": 2 }
    }
  ]
}
)";

// The layout of Sample with its properties in declaration order, as a writer gives them.
Node sampleNode()
{
    Node form{QStringLiteral("TForm"), QStringLiteral("Form"), {}, {}};
    form.properties = {{QStringLiteral("Left"), 10},
                       {QStringLiteral("Caption"), QString::fromUtf8("A \u00b1 B")},
                       {QStringLiteral("Lines"), QJsonArray{QStringLiteral("one"), QStringLiteral("two")}}};
    Node box1{QStringLiteral("TBox"), QStringLiteral("Box1"), {}, {}};
    box1.properties = {{QStringLiteral("Left"), 160}, {QStringLiteral("Top"), 80}, {QStringLiteral("Width"), 25},
                       {QStringLiteral("Height"), 217}, {QStringLiteral("Kind"), QStringLiteral("htOptions")}};
    Node item{QStringLiteral("TItem"), QStringLiteral("Item1"), {{QStringLiteral("Caption"), QStringLiteral("&File")}}, {}};
    Node box2{QStringLiteral("TBox"), QStringLiteral("Box2"), {}, {}};
    box2.properties = {{QStringLiteral("Left"), 1}, {QStringLiteral("Top"), 2}};
    form.children = {box1, item, box2};
    return form;
}

// A box with no text in Sample, so a writer must lay it out in plain form: one property per line.
Node freshBox(const QString &name)
{
    Node box{QStringLiteral("TBox"), name, {}, {}};
    box.properties = {{QStringLiteral("Left"), 5}, {QStringLiteral("Top"), 6}};
    return box;
}

} // namespace

using Change = std::function<void(Node &)>;
// Lets a lambda over a node be a QTest data column.
Q_DECLARE_METATYPE(Change)

class TstLayoutText : public QObject
{
    Q_OBJECT

private slots:
    void unchangedLayoutGivesThePreviousTextBack();
    void changeTouchesOnlyItsPlace_data();
    void changeTouchesOnlyItsPlace();
    void plainTextWithoutAPreviousOne();
};

void TstLayoutText::unchangedLayoutGivesThePreviousTextBack()
{
    QCOMPARE(tk::layoutText(sampleNode(), Sample), Sample);
    // Also when the writer's order of properties differs from the file's.
    Node reordered = sampleNode();
    // Reversing Box1's properties still gives Sample: the order in the previous text wins over the
    // node's order.
    std::reverse(reordered.children[0].properties.begin(), reordered.children[0].properties.end());
    QCOMPARE(tk::layoutText(reordered, Sample), Sample);
}

void TstLayoutText::changeTouchesOnlyItsPlace_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QByteArray>("expected");

    // Asserts the fragment occurs exactly once, so each expected text differs from Sample in just
    // one place.
    const auto replaced = [](QByteArray text, const QByteArray &from, const QByteArray &to) {
        Q_ASSERT(text.count(from) == 1);
        return text.replace(from, to);
    };

    // Only the number changes; the rest of the shared line stays as it was.
    QTest::newRow("a number in a shared line")
        << Change([](Node &n) { store(*child(n, "Box1"), "Left", 180); })
        << replaced(Sample, R"("Left": 160,)", R"("Left": 180,)");
    QTest::newRow("one line of a list")
        << Change([](Node &n) { store(n, "Lines", QJsonArray{QStringLiteral("one"), QStringLiteral("TWO")}); })
        << replaced(Sample, "\"two\"", "\"TWO\"");
    // The new element gets its own line at its siblings' indent, and "two" gains a comma.
    QTest::newRow("a line added to a list")
        << Change([](Node &n) { store(n, "Lines", QJsonArray{"one", "two", "three"}); })
        << replaced(Sample, "      \"two\"\n", "      \"two\",\n      \"three\"\n");
    // Index 4 puts Visible between Height and Kind, so it is written on a new line after Height,
    // at that block's indent.
    QTest::newRow("a property now stored goes after the one declared before it")
        << Change([](Node &n) {
               Node &box = *child(n, "Box1");
               box.properties.insert(box.properties.begin() + 4, {QStringLiteral("Visible"), false});
           })
        << replaced(Sample, "\"Height\": 217,\n", "\"Height\": 217,\n        \"Visible\": false,\n");
    // Removing the last property also takes the comma off the line before it.
    QTest::newRow("a property no longer stored")
        << Change([](Node &n) { removeProperty(*child(n, "Box1"), "Kind"); })
        << replaced(Sample, "\"Height\": 217,\n        \"Kind\": \"htOptions\"\n", "\"Height\": 217\n");
    // Kind is no longer stored but equals the default, so the spelt-out value stays and the text
    // is unchanged.
    QTest::newRow("a default the text spells out stays")
        << Change([](Node &n) {
               Node &box = *child(n, "Box1");
               removeProperty(box, "Kind");
               box.defaults.emplace_back(QStringLiteral("Kind"), QStringLiteral("htOptions"));
           })
        << Sample;
    // With another default, the written Kind is a stored value no longer held, so its line goes.
    QTest::newRow("a value that became the default goes")
        << Change([](Node &n) {
               Node &box = *child(n, "Box1");
               removeProperty(box, "Kind");
               box.defaults.emplace_back(QStringLiteral("Kind"), QStringLiteral("htSettings"));
           })
        << replaced(Sample, "\"Height\": 217,\n        \"Kind\": \"htOptions\"\n", "\"Height\": 217\n");
    // A one-line component stays on one line, and the new property is appended inside its braces.
    QTest::newRow("a one-line component gets a property")
        << Change([](Node &n) { store(*child(n, "Item1"), "Checked", true); })
        << replaced(Sample, R"({ "Caption": "&File" })", R"({ "Caption": "&File", "Checked": true })");
    // Removing the last child also removes the comma that separated it from the one before.
    QTest::newRow("the last child goes")
        << Change([](Node &n) { n.children.pop_back(); })
        << replaced(Sample, ",\n    {\n      \"class\": \"TBox\",\n      \"name\": \"Box2\",\n      \"properties\": { \"Left\": 1, \"Top\": 2 }\n    }", "");
    QTest::newRow("a child in the middle goes")
        << Change([](Node &n) { n.children.erase(n.children.begin() + 1); })
        << replaced(Sample, "\n    { \"class\": \"TItem\", \"name\": \"Item1\", \"properties\": { \"Caption\": \"&File\" } },", "");
    // The new child gets the siblings' indent and the plain one-property-per-line form, and Box2's
    // closing brace gains a comma.
    QTest::newRow("a new child is written as its siblings are indented")
        << Change([](Node &n) { n.children.push_back(freshBox("Box3")); })
        << replaced(Sample, "\"Top\": 2 }\n    }\n",
                    "\"Top\": 2 }\n    },\n    {\n      \"class\": \"TBox\",\n      \"name\": \"Box3\",\n"
                    "      \"properties\": {\n        \"Left\": 5,\n        \"Top\": 6\n      }\n    }\n");
    // Swapping the first and third children replaces the span from Box1's opening brace up to the
    // closing bracket. Each child keeps its own text; only the commas move with the new order.
    QTest::newRow("children in a new order keep their texts")
        << Change([](Node &n) { std::swap(n.children[0], n.children[2]); })
        << replaced(Sample, Sample.mid(Sample.indexOf("    {\n      \"class\": \"TBox\",\n      \"name\": \"Box1\""),
                                       Sample.indexOf("\n  ]") - Sample.indexOf("    {\n      \"class\": \"TBox\",\n      \"name\": \"Box1\"")),
                    R"(    {
      "class": "TBox",
      "name": "Box2",
      "properties": { "Left": 1, "Top": 2 }
    },
    { "class": "TItem", "name": "Item1", "properties": { "Caption": "&File" } },
    {
      "class": "TBox",
      "name": "Box1",
      "properties": {
        "Left": 160, "Top": 80, "Width": 25, "Height": 217,
        "Kind": "htOptions"
      }
    })");
    // Previous text is matched by name, so Box9 finds none and is written plainly, even though its
    // values are the same as Box2's.
    QTest::newRow("a renamed component is a new one in the plain form")
        << Change([](Node &n) { child(n, "Box2")->name = QStringLiteral("Box9"); })
        << replaced(Sample, "    {\n      \"class\": \"TBox\",\n      \"name\": \"Box2\",\n      \"properties\": { \"Left\": 1, \"Top\": 2 }\n    }\n",
                    "    {\n      \"class\": \"TBox\",\n      \"name\": \"Box9\",\n      \"properties\": {\n        \"Left\": 1,\n"
                    "        \"Top\": 2\n      }\n    }\n");
}

void TstLayoutText::changeTouchesOnlyItsPlace()
{
    QFETCH(Change, change);
    QFETCH(QByteArray, expected);
    Node node = sampleNode();
    change(node);
    const QByteArray written = tk::layoutText(node, Sample);
    QCOMPARE(written, expected);
    // And it says what the layout is.
    QCOMPARE(mismatch(QJsonDocument::fromJson(written).object(), node), QString());
}

void TstLayoutText::plainTextWithoutAPreviousOne()
{
    Node node = sampleNode();
    // Gives Box2 a nested child and clears Item1's properties, so the plain form must nest one
    // level deeper and leave out an empty properties block.
    node.children[2].children.push_back(freshBox("Inner1"));
    node.children[1].properties.clear();
    // With no previous text, lists go on one line, each bound gets its own line, and ± is written
    // as UTF-8 instead of an escape.
    const QByteArray expected = R"({
  "class": "TForm",
  "name": "Form",
  "properties": {
    "Left": 10,
    "Caption": "A ± B",
    "Lines": ["one", "two"]
  },
  "children": [
    {
      "class": "TBox",
      "name": "Box1",
      "properties": {
        "Left": 160,
        "Top": 80,
        "Width": 25,
        "Height": 217,
        "Kind": "htOptions"
      }
    },
    {
      "class": "TItem",
      "name": "Item1"
    },
    {
      "class": "TBox",
      "name": "Box2",
      "properties": {
        "Left": 1,
        "Top": 2
      },
      "children": [
        {
          "class": "TBox",
          "name": "Inner1",
          "properties": {
            "Left": 5,
            "Top": 6
          }
        }
      ]
    }
  ]
}
)";
    QCOMPARE(tk::layoutText(node), expected);
    // Text that is no layout counts as none.
    QCOMPARE(tk::layoutText(node, "not json {"), expected);
    // The plain text parses to the same object jsonOf builds, which also leaves out empty
    // properties and children.
    QCOMPARE(QJsonDocument::fromJson(expected).object(), jsonOf(node));
}

// No application object is made, since these tests create no widgets.
QTEST_APPLESS_MAIN(TstLayoutText)
#include "tst_layoutformatting.moc"
