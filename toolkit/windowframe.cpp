/*
 * Derives each frame margin as the distance between matching edges of the frame geometry and the
 * client geometry. A null window gives zero margins.
 */
#include "windowframe.h"

#include <QWidget>

namespace tk {

QMargins frameMarginsOf(const QWidget *window)
{
    if (!window)
        return QMargins();
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

} // namespace tk
