#include "deferrediconstyle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>

#include <memory>

namespace tk {

namespace {

// An icon of the base style, asked of it at the first use. Every question is answered by that
// icon, so it draws and measures exactly as if it had been there from the start.
class DeferredIconEngine : public QIconEngine
{
public:
    DeferredIconEngine(QStyle *style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : m_state(std::make_shared<State>(State{style, which, direction, {}, false}))
    {
    }

    // The rectangle is already the icon's own, aligned by QIcon::paint: filled with the pixmap
    // for its size at the device's ratio, as the style's pixmap icons fill theirs.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, icon().pixmap(rect.size(), ratio, mode, state));
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    // The style's icons are pixmaps of fixed sizes, which answer every scale with pixmap().
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Known without reading it: what a widget lays out by (an icon or none) is as before.
    bool isNull() override { return !m_state->style; }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    struct State
    {
        QPointer<QStyle> style;
        QStyle::StandardPixmap which;
        Qt::LayoutDirection direction;
        QIcon icon;
        bool read;
    };

    const QIcon &icon()
    {
        State &state = *m_state;
        if (!state.read && state.style) {
            QStyleOption option;
            option.direction = state.direction;
            state.icon = state.style->standardIcon(state.which, &option);
            state.read = true;
        }
        return state.icon;
    }

    // Shared by the copies Qt makes of the engine: the icon is read once.
    std::shared_ptr<State> m_state;
};

} // namespace

DeferredIconStyle::DeferredIconStyle(QStyle *base)
    : QProxyStyle(base)
{
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                      const QWidget *widget) const
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The direction is the one the style would have read now.
    const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
    return QIcon(new DeferredIconEngine(baseStyle(), standardIcon, direction));
}

} // namespace tk
