#pragma once

#include "toolkit/menuentries.h"
#include "toolkit/notifyevent.h"

#include <QAction>

class QMenu;

// One entry of a menu: a caption with an optional '&' accelerator (or a separator line), a
// check mark, a click handler and, for an entry that opens a menu, its sub-items. The check mark changes only
// when code sets it; choosing the entry runs OnClick and leaves the mark as it was.
class TMenuItem : public QAction, public tk::MenuEntries
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Checked READ isMarked WRITE setMarked)
    Q_PROPERTY(tk::NotifyEvent OnClick READ onClick WRITE setOnClick)
    Q_CLASSINFO("translate:Caption", "true")
    Q_CLASSINFO("default:Checked", "false")

public:
    explicit TMenuItem(QObject *owner = nullptr);
    ~TMenuItem() override;

    // A caption of a single '-' makes the entry a separator line, as in the classic kit; the
    // line shows no text (a menu draws a separator's text beside it).
    QString caption() const { return captionOf(this); }
    // The caption any menu action shows read as an item's: for walks that ask it before the class.
    static QString captionOf(const QAction *action)
    {
        return action->isSeparator() ? QStringLiteral("-") : action->text();
    }
    void setCaption(const QString &caption)
    {
        const bool separator = caption == QLatin1String("-");
        setSeparator(separator);
        setText(separator ? QString() : caption);
    }
    bool isMarked() const { return m_marked; }
    void setMarked(bool marked);
    const tk::NotifyEvent &onClick() const { return m_onClick; }
    void setOnClick(const tk::NotifyEvent &event) { m_onClick = event; }

    // Runs the click handler with this item as sender, as choosing it in the menu does.
    void click();
    // The menu that shows the sub-items, made now when the item has none yet: for commands a
    // program adds beside the layout's entries.
    QMenu *subMenu();

protected:
    // The sub-items live in a menu made with the first of them.
    QWidget *entryWidget() const override;
    QWidget *makeEntryWidget() override;
    // Items belong to the form that owns this one, not to the menu that shows them.
    QObject *entryOwner() const override;

private:
    bool m_marked = false;
    tk::NotifyEvent m_onClick;
    QMenu *m_subMenu = nullptr;
};
