#pragma once

#include <QProxyStyle>

namespace tk {

// The application's style, except that the icons Qt's widgets take from it when they are made
// but show only now and then (the extension button of a menu bar or tool bar, shown when its
// items do not fit) are read when first drawn or measured. Reading them at once brings a PNG
// reader, its decompressor and their buffers into every program with a menu bar.
class DeferredIconStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Takes over base (see QProxyStyle); without one, the default style.
    explicit DeferredIconStyle(QStyle *base = nullptr);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace tk
