#pragma once

#include "toolkit/controlenums.h"
#include "toolkit/layout/layoutcontainer.h"
#include "toolkit/notifyevent.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>

#include "toolkit/mainmenu.h"

namespace tk {

// A main window described by a stored layout. Its controls live on the central widget (the
// client area); its menu bar is the main menu the Menu property names; non-visual components
// are its plain children. Left, Top, Width and Height are the outer frame's.
class LayoutMainWindow : public QMainWindow, public LayoutContainer
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(int Top READ top WRITE setTop)
    Q_PROPERTY(int Width READ outerWidth WRITE setOuterWidth)
    Q_PROPERTY(int Height READ outerHeight WRITE setOuterHeight)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(QString FontName READ fontName WRITE setFontName)
    Q_PROPERTY(int FontHeight READ fontHeight WRITE setFontHeight)
    Q_PROPERTY(tk::TAlign Align READ align WRITE setAlign)
    Q_PROPERTY(tk::TPosition Position READ position WRITE setPosition)
    Q_PROPERTY(tk::TWindowState WindowState READ windowStateSetting WRITE setWindowStateSetting)
    Q_PROPERTY(TMainMenu *Menu READ mainMenu WRITE setMainMenu)
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    Q_PROPERTY(tk::NotifyEvent OnActivate READ onActivate WRITE setOnActivate)
    Q_CLASSINFO("translate:Caption", "true")
    Q_CLASSINFO("default:Align", "alNone")
    Q_CLASSINFO("default:Position", "poDesigned")
    Q_CLASSINFO("default:WindowState", "wsNormal")
    Q_CLASSINFO("default:Tag", "0")
    // A form has no parent whose font it could take: its font is always stored.
    Q_CLASSINFO("stored:FontName", "always")
    Q_CLASSINFO("stored:FontHeight", "always")

public:
    explicit LayoutMainWindow(QWidget *parent = nullptr);

    int left() const { return pos().x(); }
    void setLeft(int value) { move(value, pos().y()); }
    int top() const { return pos().y(); }
    void setTop(int value) { move(pos().x(), value); }
    int outerWidth() const { return frameGeometry().width(); }
    void setOuterWidth(int value);
    int outerHeight() const { return frameGeometry().height(); }
    void setOuterHeight(int value);

    QColor color() const;
    void setColor(const QColor &color);
    // The face the layout names; the window shows it in an installed face of similar
    // proportions (classicfont.h).
    QString fontName() const { return m_fontName; }
    void setFontName(const QString &name);
    // Negative: the character height in pixels; positive: the cell height, as stored layouts say.
    int fontHeight() const { return m_fontHeight; }
    void setFontHeight(int height);

    TAlign align() const { return m_align; }
    void setAlign(TAlign align);
    TPosition position() const { return m_position; }
    void setPosition(TPosition position) { m_position = position; }
    TWindowState windowStateSetting() const { return m_windowState; }
    void setWindowStateSetting(TWindowState state) { m_windowState = state; }

    TMainMenu *mainMenu() const { return m_menu; }
    void setMainMenu(TMainMenu *menu);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    const NotifyEvent &onActivate() const { return m_onActivate; }
    void setOnActivate(const NotifyEvent &event) { m_onActivate = event; }

    // Shows the window as its WindowState and Position say.
    void showAsDesigned();

    QObject *layoutChildParent(const QMetaObject &childClass) const override;
    void addLayoutChild(QObject *child) override;
    QList<QObject *> layoutChildren() const override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Align client on a window: while shown and neither minimised nor maximised, the window
    // fills the screen's work area.
    void fillWorkAreaWhenAligned();

    TAlign m_align = alNone;
    TPosition m_position = poDesigned;
    TWindowState m_windowState = wsNormal;
    QPointer<TMainMenu> m_menu;
    int m_tag = 0;
    QString m_fontName;
    int m_fontHeight = 0;
    NotifyEvent m_onActivate;
};

} // namespace tk
