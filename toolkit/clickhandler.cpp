#include "clickhandler.h"

#include <QAbstractButton>
#include <QPointer>

namespace tk {

namespace {

constexpr const char *HolderName = "_tk_click_handler";

// Lives as a child of the button and carries its handler, so replacing it drops the old one.
class ClickHandlerHolder : public QObject
{
public:
    explicit ClickHandlerHolder(QAbstractButton *button)
        : QObject(button)
    {
        setObjectName(QLatin1String(HolderName));
        const QPointer<QAbstractButton> guard(button);
        QObject::connect(button, &QAbstractButton::clicked, this, [this, guard] {
            // A copy: the handler may replace itself while it runs.
            const NotifyEvent current = handler;
            if (guard && current)
                current(guard.data());
        });
    }

    NotifyEvent handler;
};

ClickHandlerHolder *holderOf(const QAbstractButton *button)
{
    return button ? button->findChild<ClickHandlerHolder *>(QLatin1String(HolderName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

} // namespace

void setClickHandler(QAbstractButton *button, const NotifyEvent &handler)
{
    if (!button)
        return;
    ClickHandlerHolder *holder = holderOf(button);
    if (!holder)
        holder = new ClickHandlerHolder(button);
    holder->handler = handler;
}

NotifyEvent clickHandler(const QAbstractButton *button)
{
    const ClickHandlerHolder *holder = holderOf(button);
    return holder ? holder->handler : NotifyEvent();
}

} // namespace tk
