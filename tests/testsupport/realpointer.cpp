#include "realpointer.h"

#include <QCursor>
#include <QProcess>
#include <QTest>
#include <QWidget>

void xdotool(const QStringList &arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
    QTest::qWait(100);
}

void clickAt(const QPoint &global)
{
    const QPoint from = QCursor::pos();
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = from + (global - from) * step / 10;
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    }
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

QPoint centreOf(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}
