#pragma once

#include "layoutcontainer.h"
#include "notifyevent.h"

#include <QAction>
#include <QList>
#include <QPointer>

class QMenu;

// One entry of a menu: a caption with an optional '&' accelerator, a check mark, a click
// handler and, for an entry that opens a menu, its sub-items. The check mark changes only
// when code sets it; choosing the entry runs OnClick and leaves the mark as it was.
class TMenuItem : public QAction, public tk::LayoutContainer
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Checked READ isMarked WRITE setMarked)
    Q_PROPERTY(tk::NotifyEvent OnClick READ onClick WRITE setOnClick)
    Q_CLASSINFO("default:Checked", "false")

public:
    explicit TMenuItem(QObject *owner = nullptr);
    ~TMenuItem() override;

    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    bool isMarked() const { return m_marked; }
    void setMarked(bool marked);
    const tk::NotifyEvent &onClick() const { return m_onClick; }
    void setOnClick(const tk::NotifyEvent &event) { m_onClick = event; }

    int count() const;
    TMenuItem *item(int index) const;
    // Puts item at index among the sub-items (at the end when index is out of range).
    void insert(int index, TMenuItem *item);
    void add(TMenuItem *item) { insert(count(), item); }

    // Runs the click handler with this item as sender, as choosing it in the menu does.
    void click();

    void addLayoutChild(QObject *child) override;
    QList<QObject *> layoutChildren() const override;

private:
    QList<QPointer<TMenuItem>> liveItems() const;

    bool m_marked = false;
    tk::NotifyEvent m_onClick;
    QList<QPointer<TMenuItem>> m_items;
    QMenu *m_subMenu = nullptr;
};
