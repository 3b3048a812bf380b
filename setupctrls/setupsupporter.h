#pragma once

#include "notifyevent.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>

// Asks the host for the line of text that stands for one installed card; empty for none.
using TPCIEvent = tk::MethodEvent<QString(QObject *sender, qint32 cardIndex)>;
// Asks the host for one channel's calibration text. itsAllBad is one flag for the whole pass
// that the handler clears to report a working channel (and may set again): a pointer into the
// caller's flag, see tk::MethodEvent.
using TCalibEvent = tk::MethodEvent<QString(QObject *sender, quint8 channel, bool *itsAllBad)>;

Q_DECLARE_METATYPE(TPCIEvent)
Q_DECLARE_METATYPE(TCalibEvent)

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
    Q_PROPERTY(TPCIEvent OnGetCardString READ onGetCardString WRITE setOnGetCardString)
    Q_PROPERTY(TCalibEvent OnGetCalibString READ onGetCalibString WRITE setOnGetCalibString)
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
    const TPCIEvent &onGetCardString() const { return m_onGetCardString; }
    void setOnGetCardString(const TPCIEvent &event) { m_onGetCardString = event; }
    const TCalibEvent &onGetCalibString() const { return m_onGetCalibString; }
    void setOnGetCalibString(const TCalibEvent &event) { m_onGetCalibString = event; }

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
    TPCIEvent m_onGetCardString;
    TCalibEvent m_onGetCalibString;
    tk::NotifyEvent m_onBeginCalib;
    tk::NotifyEvent m_onStopButtonClick;
    tk::NotifyEvent m_onStartButtonClick;
    QPointer<QWidget> m_helpForm;
    QPointer<QWidget> m_techForm;
};
