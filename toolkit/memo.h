#pragma once

#include "toolkit/controlenums.h"
#include "toolkit/placedwidget.h"

#include <QPlainTextEdit>
#include <QStringList>

// A memo a stored layout can hold: a box of several lines of text, with its place and size, its
// lines, its anchors, whether it shows and takes input, whether the user may change its text,
// whether long lines wrap at its width and which scroll bars it has.
class TMemo : public tk::PlacedWidget<QPlainTextEdit>
{
    Q_OBJECT
    TK_PLACED_PROPERTIES
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisibleFlag)
    Q_PROPERTY(QStringList Lines READ lines WRITE setLines)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(tk::TScrollStyle ScrollBars READ scrollBars WRITE setScrollBars)
    Q_CLASSINFO("translate:Lines", "true")
    Q_CLASSINFO("default:Enabled", "true")
    Q_CLASSINFO("default:Visible", "true")
    Q_CLASSINFO("default:ReadOnly", "false")
    Q_CLASSINFO("default:WordWrap", "true")
    Q_CLASSINFO("default:ScrollBars", "ssNone")

public:
    explicit TMemo(QWidget *parent = nullptr);

    // The text, line by line; an empty memo has no lines. Setting them replaces the text.
    QStringList lines() const;
    void setLines(const QStringList &lines);

    bool wordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void setWordWrap(bool value);

    tk::TScrollStyle scrollBars() const { return m_scrollBars; }
    void setScrollBars(tk::TScrollStyle value);

private:
    tk::TScrollStyle m_scrollBars = tk::ssNone;
};
