#pragma once

#include <QByteArray>
#include <QString>

class QObject;

namespace tk {

// Builds a form from its stored layout: a JSON component tree whose top-level object is the
// form itself. Components are created through the ClassRegistry on their layout parents (a
// container's layoutChildParent), published properties are set by name (enums and flags by
// their key names), events are bound to the form's handler methods by name, and references
// between components are resolved by name once the whole tree exists, so a reference may name
// a component that comes later. While it reads, the form and every component it creates are in
// the loading state (tk::isLoading). A form in design mode (tk::isDesigning) is read for
// designing: every component is in design mode from its creation on, and events keep their
// handlers' names without binding them (tk::bindNamedEvents binds them later). The form's
// class is checked against the layout's by tk::layoutClassName, so a designer's stand-in form
// reads any layout. Afterwards each of them that has a Q_INVOKABLE loaded() gets it called,
// the form first, then the components in the order they were created.
//
// Texts the user sees (translatedtexts.h) come out in the language the program runs in, unless
// the form is being designed, where they stay as written.
//
// Every problem raises LayoutError naming the file and the place. On an error, whatever was
// created so far stays owned by the form (nothing leaks) and nothing is left loading.
class LayoutReader
{
public:
    // Reads a file, e.g. a resource ":/mainform.json"; picture files are looked up in its folder.
    static void readFile(QObject *root, const QString &path);

    // Reads layout text. sourceName names it in errors; baseDirectory is where picture files
    // named in it are looked up (none are allowed when it is empty).
    static void read(QObject *root, const QByteArray &json, const QString &sourceName, const QString &baseDirectory);
};

} // namespace tk
