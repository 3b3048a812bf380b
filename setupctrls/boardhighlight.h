#pragma once

#include "control.h"
#include "highlighttype.h"
#include "message.h"
#include "notifyevent.h"

#include <QPointer>
#include <QString>

#include "radiopanel.h"

// A round shaded highlight over one spot of the card picture.
class TBoardHighlight : public tk::Control
{
    Q_OBJECT
    Q_PROPERTY(bool CreatePopup READ createPopup WRITE setCreatePopup)
    Q_PROPERTY(kit::THighlightType HighlightType READ highlightType WRITE setHighlightType)
    Q_PROPERTY(TRadioPanel *RadioPanel READ radioPanel WRITE setRadioPanel)
    Q_PROPERTY(QString Title READ title WRITE setTitle)
    Q_PROPERTY(tk::NotifyEvent OnClick MEMBER m_onClick)
    Q_CLASSINFO("default:CreatePopup", "true")
    Q_CLASSINFO("default:HighlightType", "htSettings")

public:
    explicit TBoardHighlight(QWidget *parent = nullptr);

    bool createPopup() const { return m_createPopup; }
    void setCreatePopup(bool value) { m_createPopup = value; }
    THighlightType highlightType() const { return m_highlightType; }
    void setHighlightType(THighlightType value);
    TRadioPanel *radioPanel() const;
    void setRadioPanel(TRadioPanel *panel);
    const QString &title() const { return m_title; }
    void setTitle(const QString &title);

    void mouseEnterMessage(tk::Message &message);
    void mouseLeaveMessage(tk::Message &message);
    void click();

private:
    bool m_createPopup = true;
    THighlightType m_highlightType = htOptions;
    QPointer<TRadioPanel> m_radioPanel;
    QString m_title;
    tk::NotifyEvent m_onClick;
};
