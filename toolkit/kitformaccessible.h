#pragma once

#include <QAccessibleWidget>

namespace tk {

class KitForm;

// A form built in code is a dialog to a screen reader, named by its caption, as Qt's own
// dialogs are; a plain top-level widget would be announced as an unnamed filler.
class KitFormAccessible : public QAccessibleWidget
{
public:
    explicit KitFormAccessible(KitForm *form);

    // The factory Qt asks for it; installed with the first form.
    static QAccessibleInterface *create(const QString &className, QObject *object);
    static void install();
};

} // namespace tk
