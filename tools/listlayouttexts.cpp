// Lists the texts users see in stored layouts as a C++ file for lupdate, which reads no JSON:
// one QT_TRANSLATE_NOOP per text, in the context the layout reader translates it in.
//
//     listlayouttexts <output.cpp> <layout.json>...
//
// Which properties hold such texts the classes say themselves (toolkit/layout/translatedtexts.h), so the
// kit's classes and the programs' form classes are registered here as the programs do.

#include "programs/settings/settingsprogram.h"
#include "programs/analogsettings/analogform.h"
#include "toolkit/layout/classregistry.h"
#include "toolkit/layout/translatedtexts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QSaveFile>
#include <QSet>

#include <cstdio>
#include <stdexcept>

namespace {

// Builds a double-quoted C++ literal from the UTF-8 bytes of the text, so lupdate and a compiler
// read back the same characters. For example a tab followed by "ab" becomes "\tab", and a byte
// 0x01 becomes "\001".
QByteArray cppLiteral(const QString &text)
{
    QByteArray literal = "\"";
    // Walks bytes rather than QChars. A non-ASCII character arrives as several bytes of 0x80 or
    // above, and the default branch copies each of them unchanged.
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '\\': literal += "\\\\"; break;
        case '"': literal += "\\\""; break;
        case '\n': literal += "\\n"; break;
        case '\r': literal += "\\r"; break;
        case '\t': literal += "\\t"; break;
        default:
            // Three octal digits end an escape whatever follows; UTF-8 bytes stay as they are.
            if (static_cast<unsigned char>(c) < 0x20)
                literal += '\\' + QByteArray::number(static_cast<unsigned char>(c), 8).rightJustified(3, '0');
            else
                literal += c;
        }
    }
    return literal + '"';
}

// Collects the translatable texts of one layout, walking its component tree depth first. Each
// (context, text) pair is kept once, in the order it is first met.
class TextLister
{
public:
    explicit TextLister(QString file)
        : m_file(std::move(file))
    {
    }

    // The context comes from the root component's class and is used for every text in the tree,
    // including texts of children of other classes. texts() stays empty until this is called.
    void listRoot(const QJsonObject &root)
    {
        m_context = tk::layoutTextContext(root.value(QStringLiteral("class")).toString());
        list(root);
    }

    const QList<QPair<QByteArray, QString>> &texts() const { return m_texts; }

private:
    // The exception carries the file name, so main can say which layout failed before it returns
    // without writing any output.
    [[noreturn]] void fail(const QString &reason) const
    {
        throw std::runtime_error(QStringLiteral("%1: %2").arg(m_file, reason).toStdString());
    }

    // Empty texts are dropped. m_seen turns a text repeated under the same context into a single
    // entry, while m_texts keeps the order for the output.
    void add(const QString &text)
    {
        if (text.isEmpty() || m_seen.contains({m_context, text}))
            return;
        m_seen.insert({m_context, text});
        m_texts.append({m_context, text});
    }

    // An unknown class ends the whole run. A property the class does not have, or one that is not
    // a translated text, is skipped without complaint. An array value counts as a list of lines,
    // and each line is added separately.
    void list(const QJsonObject &component)
    {
        const QString className = component.value(QStringLiteral("class")).toString();
        const QMetaObject *meta = tk::ClassRegistry::metaObject(className);
        if (!meta)
            fail(QStringLiteral("unknown class \"%1\"").arg(className));
        const QJsonObject properties = component.value(QStringLiteral("properties")).toObject();
        for (auto it = properties.begin(); it != properties.end(); ++it) {
            const int index = meta->indexOfProperty(it.key().toUtf8().constData());
            if (index < 0 || !tk::isTranslatedText(meta, meta->property(index)))
                continue;
            if (it->isArray()) {
                const QJsonArray lines = it->toArray();
                for (const QJsonValue &line : lines)
                    add(line.toString());
            } else {
                add(it->toString());
            }
        }
        // A component without "children" yields an empty array, so leaves end the recursion.
        const QJsonArray children = component.value(QStringLiteral("children")).toArray();
        for (const QJsonValue &child : children)
            list(child.toObject());
    }

    QString m_file;
    QByteArray m_context;
    // Each file gets its own lister, so a text that appears in two layouts is written once for
    // each of them.
    QSet<QPair<QByteArray, QString>> m_seen;
    QList<QPair<QByteArray, QString>> m_texts;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output.cpp> <layout.json>...\n", argv[0]);
        return 2;
    }
    // Both registrations must come before any lister asks tk::ClassRegistry for a meta-object;
    // otherwise every class would be reported as unknown.
    settingsProgram().registerClasses();
    analogSettingsProgram().registerClasses();

    QByteArray out = "// The texts users see in the stored layouts, for lupdate; written by tools/listlayouttexts.\n"
                     "// Not compiled.\n"
                     "static const char *const layoutTexts[] = {\n";
    // A failure in any layout returns before the output is opened, so an existing output file is
    // left as it was.
    try {
        for (int i = 2; i < argc; ++i) {
            const QString path = QString::fromLocal8Bit(argv[i]);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
            if (!document.isObject())
                throw std::runtime_error(QStringLiteral("%1: not a layout: %2").arg(path, error.errorString()).toStdString());
            TextLister lister(path);
            lister.listRoot(document.object());
            for (const auto &[context, text] : lister.texts())
                out += "    QT_TRANSLATE_NOOP(" + cppLiteral(QString::fromUtf8(context)) + ", " + cppLiteral(text) + "),\n";
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "listlayouttexts: %s\n", error.what());
        return 1;
    }
    out += "};\n";

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous file in place.
    QSaveFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly) || output.write(out) != out.size() || !output.commit()) {
        std::fprintf(stderr, "listlayouttexts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
