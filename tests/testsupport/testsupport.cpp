/*
 * Implements the helpers shared by the tests. Two guard objects each install the toolkit's
 * message-box handler, or its cursor and screen sources, for their lifetime, and put back the ones
 * they replaced when destroyed. Nested guards must therefore end in reverse order. Alongside these
 * are rendering, file-reading and error-checking helpers.
 */
#include "testsupport.h"

#include "toolkit/toolkiterror.h"

#include <QFile>
#include <QTest>
#include <QWidget>

ScriptedMessageBoxes::ScriptedMessageBoxes(QList<int> answers)
    : m_answers(std::move(answers))
{
    // The handler captures this, so the guard must outlive any message box shown while it is
    // installed. Answers are used in order; once they run out, every box gets IDOK.
    m_previous = tk::setMessageBoxHandler([this](const QString &text, const QString &caption, unsigned flags) {
        m_shown.append({text, caption, flags});
        return m_answers.isEmpty() ? tk::IDOK : m_answers.takeFirst();
    });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    tk::setMessageBoxHandler(std::move(m_previous));
}

FakePlatform::FakePlatform(QSize screen)
    : m_screen(screen)
{
    // Both sources read the guard's members live, so setCursor and setScreen take effect at the
    // next query.
    m_previousCursor = tk::setCursorPositionSource([this] { return m_cursor; });
    m_previousScreen = tk::setScreenSizeSource([this] { return m_screen; });
}

FakePlatform::~FakePlatform()
{
    tk::setCursorPositionSource(std::move(m_previousCursor));
    tk::setScreenSizeSource(std::move(m_previousScreen));
}

QImage renderOnce(QWidget &widget)
{
    // expandedTo keeps the image at least 1 by 1 for an empty widget; the magenta fill marks
    // pixels nothing painted.
    QImage target(widget.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    target.fill(Qt::magenta);
    widget.render(&target);
    return target;
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void verifyGraphicError(const std::function<void()> &decode, const QString &sourceName, const QString &reason)
{
    try {
        decode();
        QFAIL("broken data decoded without an error");
    } catch (const tk::GraphicError &error) {
        // The message must start with the source name followed by ": ". Any other exception type
        // is not caught here.
        QVERIFY2(error.message().startsWith(sourceName + QStringLiteral(": ")), qPrintable(error.message()));
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
}
