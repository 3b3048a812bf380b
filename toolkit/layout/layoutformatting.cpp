/*
 * Writes a layout tree as JSON text, either fresh with a fixed two-space indentation or merged
 * into an earlier text of the same layout. The fresh writers nest their output by passing indent
 * down, each writing its opening bracket where the caller stands and its members and closing
 * bracket at depth. For merging, layoutText scans the earlier text into JsonSpan offsets, and
 * Merger walks the node tree alongside those spans. A value that still matches keeps its earlier
 * bytes, a changed one is rebuilt, and joined stitches the pieces together using the earlier
 * text's own separators.
 */
#include "layoutformatting.h"

#include "toolkit/layout/jsonspans.h"
#include "toolkit/layout/layoutkeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace tk {

namespace {

QByteArray pad(int width)
{
    return QByteArray(width, ' ');
}

// QJsonDocument holds only an object or an array, so the value is written as a one-element array
// and its brackets are cut off. A string comes back with its quotes and escapes, and a number as
// written.
QByteArray scalarText(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// A value on one line: {"a": 1} as { "a": 1 }, arrays as ["a", "b"].
QByteArray compactText(const QJsonValue &value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (object.isEmpty())
            return "{}";
        QByteArrayList members;
        for (auto it = object.begin(); it != object.end(); ++it)
            members.append(scalarText(it.key()) + ": " + compactText(it.value()));
        return "{ " + members.join(", ") + " }";
    }
    // Arrays recurse like objects, so {"a": [1, 2]} becomes { "a": [1, 2] }. An empty array gives
    // [] because joining no elements gives nothing.
    if (value.isArray()) {
        QByteArrayList elements;
        for (const QJsonValue &element : value.toArray())
            elements.append(compactText(element));
        return '[' + elements.join(", ") + ']';
    }
    return scalarText(value);
}

// Each property goes on its own line two spaces deeper than indent, and the closing brace goes
// back at indent. The opening brace follows the caller's key on the caller's line.
QByteArray freshProperties(const std::vector<std::pair<QString, QJsonValue>> &properties, int indent)
{
    QByteArrayList lines;
    for (const auto &[key, value] : properties)
        lines.append(pad(indent + 2) + scalarText(key) + ": " + compactText(value));
    return "{\n" + lines.join(",\n") + '\n' + pad(indent) + '}';
}

QByteArray freshComponent(const LayoutNode &node, int indent);

// Each child's line starts with indent + 2 spaces, because freshComponent leaves its opening brace
// unindented and indents only its members.
QByteArray freshChildren(const std::vector<LayoutNode> &children, int indent)
{
    QByteArrayList lines;
    for (const LayoutNode &child : children)
        lines.append(pad(indent + 2) + freshComponent(child, indent + 2));
    return "[\n" + lines.join(",\n") + '\n' + pad(indent) + ']';
}

// A component whose '{' stands after indent spaces; the text ends with its '}'.
QByteArray freshComponent(const LayoutNode &node, int indent)
{
    QByteArrayList lines;
    // class and name are written unconditionally and in this order; properties and children follow
    // only when non-empty.
    lines.append(pad(indent + 2) + scalarText(LayoutClassKey) + ": " + scalarText(node.className));
    lines.append(pad(indent + 2) + scalarText(LayoutNameKey) + ": " + scalarText(node.name));
    if (!node.properties.empty())
        lines.append(pad(indent + 2) + scalarText(LayoutPropertiesKey) + ": " + freshProperties(node.properties, indent + 2));
    if (!node.children.empty())
        lines.append(pad(indent + 2) + scalarText(LayoutChildrenKey) + ": " + freshChildren(node.children, indent + 2));
    return "{\n" + lines.join(",\n") + '\n' + pad(indent) + '}';
}

// Rebuilds a component's text from its node and the span of its earlier text, recursing into
// matched children. Every span offset it is given indexes into m_text.
class Merger
{
public:
    explicit Merger(const QByteArray &text)
        : m_text(text)
    {
    }

    QByteArray component(const LayoutNode &node, const JsonSpan &previous) const
    {
        // Indentation for members the earlier object lacks: that of its first key's line, or of
        // its opening brace's line when it has no key.
        const int memberIndent = lineIndent(previous.keyStarts.empty() ? previous.start : previous.keyStarts.front());
        std::vector<QString> wanted{LayoutClassKey, LayoutNameKey};
        const JsonSpan *previousProperties = previous.member(LayoutPropertiesKey);
        // properties stays while the earlier text spells out a default that is kept, even with
        // nothing stored now. A key no longer wanted, such as properties once all became defaults,
        // drops out together with its text.
        if (!node.properties.empty() || (previousProperties && !keptDefaults(node, *previousProperties).empty()))
            wanted.push_back(LayoutPropertiesKey);
        if (!node.children.empty())
            wanted.push_back(LayoutChildrenKey);
        std::vector<Piece> pieces;
        for (const QString &key : mergedOrder(wanted, previous.keys)) {
            const int index = indexOf(previous.keys, key);
            const JsonSpan *old = index >= 0 ? &previous.items[size_t(index)] : nullptr;
            // A kept key keeps its own line's indentation; a new key takes the object's member
            // indentation.
            const int indent = index >= 0 ? lineIndent(previous.keyStarts[size_t(index)]) : memberIndent;
            QByteArray value;
            // Only a non-empty earlier object or array can be merged into, because joined takes
            // its spacing from the earlier items. Otherwise the member is written fresh at its
            // key's indentation.
            if (key == LayoutClassKey)
                value = old ? merged(node.className, *old) : scalarText(node.className);
            else if (key == LayoutNameKey)
                value = old ? merged(node.name, *old) : scalarText(node.name);
            else if (key == LayoutPropertiesKey)
                value = old && old->kind == JsonSpan::Object && !old->items.empty() ? properties(node, *old)
                                                                                    : freshProperties(node.properties, indent);
            else
                value = old && old->kind == JsonSpan::Array && !old->items.empty() ? children(node.children, *old)
                                                                                   : freshChildren(node.children, indent);
            // member copies the earlier key text up to the value, so the spacing around the colon
            // survives.
            pieces.push_back(member(previous, index, key, value));
        }
        return joined(previous, pieces);
    }

private:
    struct Piece
    {
        QByteArray text;
        int previousIndex; // -1 for a new one
    };

    // The defaults the previous text spells out with the value they still have: kept as written.
    std::vector<QString> keptDefaults(const LayoutNode &node, const JsonSpan &previous) const
    {
        std::vector<QString> kept;
        for (const auto &[key, value] : node.defaults) {
            const int index = indexOf(previous.keys, key);
            // Compared as parsed JSON values, so a default spelled with different spacing still
            // counts as the same value.
            if (index >= 0 && valueAt(previous.items[size_t(index)]) == value)
                kept.push_back(key);
        }
        return kept;
    }

    QByteArray properties(const LayoutNode &node, const JsonSpan &previous) const
    {
        // Stored properties come first, then the kept defaults. This way a new stored key is
        // placed after the stored key declared before it.
        std::vector<QString> wanted;
        for (const auto &entry : node.properties)
            wanted.push_back(entry.first);
        const std::vector<QString> kept = keptDefaults(node, previous);
        wanted.insert(wanted.end(), kept.begin(), kept.end());
        std::vector<Piece> pieces;
        for (const QString &key : mergedOrder(wanted, previous.keys)) {
            const int index = indexOf(previous.keys, key);
            const auto found = std::find_if(node.properties.begin(), node.properties.end(),
                                            [&key](const auto &entry) { return entry.first == key; });
            QByteArray value;
            // A key that is not a stored property is a kept default that keptDefaults found among
            // the earlier keys. So index is valid here, and the earlier text is copied unchanged.
            if (found == node.properties.end())
                value = textOf(previous.items[size_t(index)]);
            else
                value = index >= 0 ? merged(found->second, previous.items[size_t(index)]) : compactText(found->second);
            pieces.push_back(member(previous, index, key, value));
        }
        return joined(previous, pieces);
    }

    QByteArray children(const std::vector<LayoutNode> &now, const JsonSpan &previous) const
    {
        // used stops two children with the same name and class from claiming one earlier item.
        // Each current child takes the first unused match, and earlier items that no child claims
        // are left out.
        std::vector<bool> used(previous.items.size(), false);
        // New children are indented like the line of the first earlier child. items is non-empty,
        // because component only calls this for a non-empty array.
        const int indent = lineIndent(previous.items.front().start);
        std::vector<Piece> pieces;
        for (const LayoutNode &child : now) {
            int match = -1;
            for (size_t i = 0; i < previous.items.size() && match < 0; ++i) {
                const JsonSpan &old = previous.items[i];
                if (!used[i] && old.kind == JsonSpan::Object && stringAt(old.member(LayoutNameKey)) == child.name
                    && stringAt(old.member(LayoutClassKey)) == child.className)
                    match = int(i);
            }
            if (match >= 0) {
                used[size_t(match)] = true;
                pieces.push_back({component(child, previous.items[size_t(match)]), match});
            } else {
                // A previousIndex of -1 makes joined borrow a neighbour's separator.
                pieces.push_back({freshComponent(child, indent), -1});
            }
        }
        return joined(previous, pieces);
    }

    // The value as it is now, in place of the previous value's text.
    QByteArray merged(const QJsonValue &now, const JsonSpan &previous) const
    {
        // Equal as JSON means the earlier text is kept to the byte, including its spelling of
        // numbers and strings.
        if (valueAt(previous) == now)
            return textOf(previous);
        // Arrays merge by position. With earlier [1, 2] and now [1, 3, 4]: 1 keeps its text, 3
        // replaces 2 in place, and 4 is appended in one-line form after the earlier separator.
        if (now.isArray() && previous.kind == JsonSpan::Array && !previous.items.empty()) {
            const QJsonArray array = now.toArray();
            std::vector<Piece> pieces;
            for (qsizetype i = 0; i < array.size(); ++i) {
                if (size_t(i) < previous.items.size())
                    pieces.push_back({merged(array.at(i), previous.items[size_t(i)]), int(i)});
                else
                    pieces.push_back({compactText(array.at(i)), -1});
            }
            return joined(previous, pieces);
        }
        // Objects merge by key in mergedOrder, so earlier keys keep their place and removed keys
        // vanish with their text.
        if (now.isObject() && previous.kind == JsonSpan::Object && !previous.items.empty()) {
            const QJsonObject object = now.toObject();
            const QStringList keys = object.keys();
            std::vector<Piece> pieces;
            for (const QString &key : mergedOrder(std::vector<QString>(keys.begin(), keys.end()), previous.keys)) {
                const int index = indexOf(previous.keys, key);
                const QByteArray value = index >= 0 ? merged(object.value(key), previous.items[size_t(index)])
                                                    : compactText(object.value(key));
                pieces.push_back(member(previous, index, key, value));
            }
            return joined(previous, pieces);
        }
        // Any other change, such as a scalar becoming an array or a merge into an empty container,
        // is written on one line.
        return compactText(now);
    }

    // An object's member: the previous key's text up to the value, or a new key.
    Piece member(const JsonSpan &object, int index, const QString &key, const QByteArray &value) const
    {
        // A new key gets ": " after its quoted name. A kept one copies from its key's first byte
        // up to the value's start.
        if (index < 0)
            return {scalarText(key) + ": " + value, -1};
        const int keyStart = object.keyStarts[size_t(index)];
        return {m_text.mid(keyStart, object.items[size_t(index)].start - keyStart) + value, index};
    }

    // The pieces inside the previous container's brackets, with the spacing the previous text
    // had around and between its items.
    QByteArray joined(const JsonSpan &previous, const std::vector<Piece> &pieces) const
    {
        const char open = previous.kind == JsonSpan::Object ? '{' : '[';
        const char close = previous.kind == JsonSpan::Object ? '}' : ']';
        // When pieces is non-empty, previous must have at least one item, since lead, trail and
        // the separators are measured from its items.
        const size_t count = previous.items.size();
        if (pieces.empty())
            return QByteArray(1, open) + close;
        const auto itemStart = [&](size_t i) {
            return previous.kind == JsonSpan::Object ? previous.keyStarts[i] : previous.items[i].start;
        };
        const auto itemEnd = [&](size_t i) { return previous.items[i].end; };
        // lead is what stood between the opening bracket and the first item; trail is what stood
        // between the last item and the closing bracket. Both are reused whatever the pieces now
        // are.
        const QByteArray lead = m_text.mid(previous.start + 1, itemStart(0) - previous.start - 1);
        const QByteArray trail = m_text.mid(itemEnd(count - 1), previous.end - 1 - itemEnd(count - 1));
        const auto separatorAfter = [&](size_t i) { return m_text.mid(itemEnd(i), itemStart(i + 1) - itemEnd(i)); };
        // This separator is for a gap that no earlier neighbour explains. It is the earlier
        // separator after the first item; for a single earlier item, it is a comma plus the lead
        // when the lead breaks the line (a lead of a newline and four spaces gives a comma,
        // newline and four spaces), else ", ".
        const QByteArray usual = count >= 2 ? separatorAfter(0) : (lead.contains('\n') ? ',' + lead : QByteArray(", "));

        QByteArray text = open + lead + pieces.front().text;
        for (size_t k = 1; k < pieces.size(); ++k) {
            const int before = pieces[k - 1].previousIndex;
            const int here = pieces[k].previousIndex;
            // The previous piece's old following separator wins, then this piece's old preceding
            // one. For earlier [a, b, c] written as a, new, c: the gap after a takes a's old
            // separator, and the gap before c takes the one that stood before c.
            if (before >= 0 && size_t(before) + 1 < count)
                text += separatorAfter(size_t(before));
            else if (here > 0)
                text += separatorAfter(size_t(here - 1));
            else
                text += usual;
            text += pieces[k].text;
        }
        return text + trail + close;
    }

    // The keys to write: those the previous text has, in its order, each new one right after
    // the key wanted before it.
    static std::vector<QString> mergedOrder(const std::vector<QString> &wanted, const std::vector<QString> &previous)
    {
        std::vector<QString> order;
        // First pass: the earlier keys that are still wanted, in the earlier order, each once.
        for (const QString &key : previous) {
            if (indexOf(wanted, key) >= 0 && indexOf(order, key) < 0)
                order.push_back(key);
        }
        for (size_t i = 0; i < wanted.size(); ++i) {
            if (indexOf(order, wanted[i]) >= 0)
                continue;
            int after = -1;
            for (size_t j = i; j-- > 0 && after < 0;)
                after = indexOf(order, wanted[j]);
            // A missing key goes right after the nearest preceding wanted key already placed, or
            // first if there is none. Wanted class, name, properties over earlier name, class
            // gives name, properties, class.
            order.insert(order.begin() + (after + 1), wanted[i]);
        }
        return order;
    }

    static int indexOf(const std::vector<QString> &keys, const QString &key)
    {
        const auto found = std::find(keys.begin(), keys.end(), key);
        return found == keys.end() ? -1 : int(found - keys.begin());
    }

    QByteArray textOf(const JsonSpan &span) const { return m_text.mid(span.start, span.end - span.start); }

    QJsonValue valueAt(const JsonSpan &span) const
    {
        // Wrapped in brackets because QJsonDocument parses only an object or an array at the top
        // level. A span that does not parse gives an undefined value.
        return QJsonDocument::fromJson('[' + textOf(span) + ']').array().at(0);
    }

    QString stringAt(const JsonSpan *span) const { return span ? valueAt(*span).toString() : QString(); }

    // The spaces that begin the line on which offset lies.
    int lineIndent(int offset) const
    {
        // Counts only spaces from the start of offset's line: a key after four spaces gives 4, and
        // a tab ends the count.
        const int lineStart = int(m_text.lastIndexOf('\n', offset - 1)) + 1;
        int i = lineStart;
        while (i < m_text.size() && m_text.at(i) == ' ')
            ++i;
        return i - lineStart;
    }

    // Held by reference: the Merger reads the earlier text in place and must not outlive it.
    const QByteArray &m_text;
};

} // namespace

QByteArray layoutText(const LayoutNode &root, const QByteArray &previousText)
{
    // An empty earlier text is not scanned. One that fails to scan, is not an object, or is an
    // empty object gets the fresh text with a final newline.
    const std::optional<JsonSpan> previous = previousText.isEmpty() ? std::nullopt : scanJson(previousText);
    if (!previous || previous->kind != JsonSpan::Object || previous->items.empty())
        return freshComponent(root, 0) + '\n';
    // Whatever surrounds the top-level object in the earlier text, such as leading spaces or the
    // final newline, is kept as it was.
    return previousText.left(previous->start) + Merger(previousText).component(root, *previous)
        + previousText.mid(previous->end);
}

} // namespace tk
