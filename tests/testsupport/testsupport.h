#pragma once

#include "setupctrls/setupprogram.h"
#include "toolkit/messagebox.h"
#include "toolkit/platformseams.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

// Answers message boxes for the life of the object and records what they said.
class ScriptedMessageBoxes
{
public:
    struct Shown
    {
        QString text;
        QString caption;
        unsigned flags;
    };

    explicit ScriptedMessageBoxes(QList<int> answers = {});
    ~ScriptedMessageBoxes();

    const QList<Shown> &shown() const { return m_shown; }

private:
    QList<int> m_answers;
    QList<Shown> m_shown;
    tk::MessageBoxHandler m_previous;
};

// Places the pointer and chooses the screen size for the life of the object.
class FakePlatform
{
public:
    explicit FakePlatform(QSize screen = QSize(1024, 768));
    ~FakePlatform();

    void setCursor(const QPoint &position) { m_cursor = position; }
    void setScreen(const QSize &size) { m_screen = size; }

private:
    QPoint m_cursor;
    QSize m_screen;
    std::function<QPoint()> m_previousCursor;
    std::function<QSize()> m_previousScreen;
};

class QWidget;

// The whole of a file the test reads; the test program stops when it cannot be read.
QByteArray readWholeFile(const QString &path);

// Runs decode, which must raise a GraphicError whose message names sourceName first and
// contains reason; otherwise the calling test fails.
void verifyGraphicError(const std::function<void()> &decode, const QString &sourceName, const QString &reason);

// Paints the widget and its children once through Qt's painting, as its first appearance on
// screen does, and returns what was drawn (magenta where nothing painted).
QImage renderOnce(QWidget &widget);

// The program's main form read from its layout, as its own class Form; nullptr when the layout
// makes a form of another class. Raises what SetupProgram::createMainForm raises.
template<class Form>
std::unique_ptr<Form> createMainForm(const SetupProgram &program)
{
    std::unique_ptr<tk::LayoutMainWindow> form = program.createMainForm();
    auto *typed = qobject_cast<Form *>(form.get());
    if (typed)
        form.release();
    return std::unique_ptr<Form>(typed);
}
