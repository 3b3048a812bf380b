// Fuzz target: the layout reader, reading into the program's main form with the kit's classes
// registered, as the program does. A layout it cannot read must end in a LayoutError; one it
// reads must leave the form whole: every component the layout names is in the form's tree, of
// the class the layout gives, and every reference a component holds points at the form or at a
// component in its tree. A broken form aborts, which the fuzzer reports as a crash.

#include "programs/settings/settingsprogram.h"
#include "programs/settings/template.h"
#include "toolkit/layout/layoutreader.h"
#include "toolkit/toolkiterror.h"

#include <QApplication>
#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QSet>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// FUZZ_VERBOSE=1 shows why each input was refused, to see what a corpus covers.
static bool verbose = false;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: it must outlive every input, and tearing Qt down at exit gains nothing.
    static QApplication *application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
    settingsProgram().registerClasses();
    verbose = qEnvironmentVariableIsSet("FUZZ_VERBOSE");
    return 0;
}

[[noreturn]] static void broken(const QString &what)
{
    std::fprintf(stderr, "The form is not whole after a layout that loaded: %s\n", qPrintable(what));
    std::abort();
}

// The components a layout names, with their classes, below the top-level one (the form).
static void namedComponents(const QJsonObject &component, QList<QPair<QString, QString>> &names)
{
    const QJsonArray children = component.value(QStringLiteral("children")).toArray();
    for (const QJsonValue &child : children) {
        const QJsonObject object = child.toObject();
        names.append({object.value(QStringLiteral("name")).toString(), object.value(QStringLiteral("class")).toString()});
        namedComponents(object, names);
    }
}

static void checkWhole(const QObject &form, const QByteArray &json)
{
    QSet<const QObject *> tree{&form};
    QHash<QString, const QObject *> byName;
    for (const QObject *component : form.findChildren<QObject *>()) {
        tree.insert(component);
        byName.insert(component->objectName(), component);
    }

    QList<QPair<QString, QString>> names;
    namedComponents(QJsonDocument::fromJson(json).object(), names);
    for (const auto &[name, className] : std::as_const(names)) {
        const QObject *component = byName.value(name);
        if (!component)
            broken(name + QStringLiteral(" cannot be reached from the form"));
        if (QString::fromLatin1(component->metaObject()->className()) != className)
            broken(QStringLiteral("%1 is a %2, not a %3").arg(name, QString::fromLatin1(component->metaObject()->className()), className));
    }

    // The pointers are only compared, never followed: one to a component that is gone must be
    // reported, not used.
    for (const QObject *component : std::as_const(tree)) {
        const QMetaObject *meta = component->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!(property.metaType().flags() & QMetaType::PointerToQObject))
                continue;
            const QObject *target = property.read(component).value<QObject *>();
            if (target && !tree.contains(target))
                broken(QStringLiteral("%1's %2 refers to a component outside the form")
                           .arg(component->objectName(), QString::fromLatin1(property.name())));
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    TMainForm form;
    try {
        // No folder: a layout that names a picture file is refused, nothing is read from disk.
        tk::LayoutReader::read(&form, json, QStringLiteral("input"), QString());
        checkWhole(form, json);
    } catch (const tk::LayoutError &error) {
        if (verbose)
            std::fprintf(stderr, "  %s\n", error.what());
    }
    return 0;
}
