#pragma once

#include "notifyevent.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>

// The non-visual supporter a host form drops next to its board image: the product texts and
// the switches for the title line, the help and support windows and the calibration cycle.
class TSetupSupporter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString CompanyName MEMBER m_companyName)
    Q_PROPERTY(QString CardNameA MEMBER m_cardNameA)
    Q_PROPERTY(QString CardNameB MEMBER m_cardNameB)
    Q_PROPERTY(bool UseCardNameB MEMBER m_useCardNameB)
    Q_PROPERTY(QString CallHow MEMBER m_callHow)
    Q_PROPERTY(bool MultiPort MEMBER m_multiPort)
    Q_PROPERTY(uchar Channels MEMBER m_channels)
    Q_PROPERTY(bool ChangeButtons MEMBER m_changeButtons)
    Q_PROPERTY(bool bSeries MEMBER m_bSeries)
    Q_PROPERTY(tk::NotifyEvent OnBeginCalib READ onBeginCalib WRITE setOnBeginCalib)
    Q_PROPERTY(tk::NotifyEvent OnStopButtonClick MEMBER m_onStopButtonClick)
    Q_PROPERTY(tk::NotifyEvent OnStartButtonClick MEMBER m_onStartButtonClick)
    Q_CLASSINFO("default:UseCardNameB", "false")
    Q_CLASSINFO("default:MultiPort", "false")
    Q_CLASSINFO("default:Channels", "8")
    // Declared default False although a new supporter starts with True.
    Q_CLASSINFO("default:ChangeButtons", "false")
    Q_CLASSINFO("default:bSeries", "true")

public:
    explicit TSetupSupporter(QObject *owner = nullptr);

    const QString &companyName() const { return m_companyName; }
    QString cardName() const { return m_useCardNameB ? m_cardNameB : m_cardNameA; }
    bool changeButtons() const { return m_changeButtons; }

    // The one-shot start sequence at the host form's first activation.
    void StartUp();
    // The help and technical-support windows; none before StartUp built them.
    QWidget *helpForm() const { return m_helpForm; }
    QWidget *techForm() const { return m_techForm; }

    const tk::NotifyEvent &onBeginCalib() const { return m_onBeginCalib; }
    void setOnBeginCalib(const tk::NotifyEvent &event) { m_onBeginCalib = event; }

private:
    QString m_companyName;
    QString m_cardNameA;
    QString m_cardNameB;
    bool m_useCardNameB = false;
    QString m_callHow;
    bool m_multiPort = false;
    uchar m_channels = 8;
    bool m_changeButtons = true;
    bool m_bSeries = true;
    tk::NotifyEvent m_onBeginCalib;
    tk::NotifyEvent m_onStopButtonClick;
    tk::NotifyEvent m_onStartButtonClick;
    QPointer<QWidget> m_helpForm;
    QPointer<QWidget> m_techForm;
};
