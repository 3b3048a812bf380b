#pragma once

#include "toolkit/control.h"
#include "toolkit/framedpanel.h"
#include "toolkit/notifyevent.h"

#include <QColor>
#include <QString>

// A plain panel a stored layout can hold: a container that groups the controls laid out on it
// (they move, show and hide with it), with a bevelled face, a colour and a caption centred on
// it, and a click handler.
class TPanel : public tk::Control, public tk::FramedPanel<TPanel>
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(tk::TBevelCut BevelInner READ bevelInner WRITE setBevelInner)
    Q_PROPERTY(tk::TBevelCut BevelOuter READ bevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int BevelWidth READ bevelWidth WRITE setBevelWidth)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(tk::TBorderStyle BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(tk::NotifyEvent OnClick MEMBER m_onClick)
    Q_CLASSINFO("translate:Caption", "true")
    Q_CLASSINFO("default:BevelInner", "bvNone")
    Q_CLASSINFO("default:BevelOuter", "bvRaised")
    Q_CLASSINFO("default:BevelWidth", "1")
    Q_CLASSINFO("default:BorderWidth", "0")
    Q_CLASSINFO("default:BorderStyle", "bsNone")

public:
    explicit TPanel(QWidget *parent = nullptr);

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // A completed left click raises OnClick.
    void click() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    tk::NotifyEvent m_onClick;
};
