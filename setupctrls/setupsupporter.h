#pragma once

#include "toolkit/message.h"
#include "toolkit/notifyevent.h"

#include <QLabel>
#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVector>
#include <QWidget>

class THelpForm;
class TPCIForm;
class TTechForm;
namespace tk {
class MessageWindow;
}

// Asks the host for the line of text that stands for one installed card; empty for none.
using TPCIEvent = tk::MethodEvent<QString(QObject *sender, qint32 cardIndex)>;
// Asks the host for one channel's calibration text. itsAllBad is one flag for the whole pass
// that the handler clears to report a working channel (and may set again): a pointer into the
// caller's flag, see tk::MethodEvent.
using TCalibEvent = tk::MethodEvent<QString(QObject *sender, quint8 channel, bool *itsAllBad)>;

Q_DECLARE_METATYPE(TPCIEvent)
Q_DECLARE_METATYPE(TCalibEvent)

// The line a channel shows in the list boxes: "Channel ", the number, a tab, the text.
QString channelLine(int channel, const QString &text);

// One set of a host's channel controls. Each of the first three fields points at the place
// where the host keeps its control (a QPointer member, say), not at the control: the host may
// fill the entry before its controls exist and replace a control later, and the supporter
// reads the current one at every use. A control the host destroyed reads as none there and is
// skipped. The host keeps those places alive as long as the entry is in use.
struct TChannelControl
{
    QPointer<QListWidget> *ChannelList = nullptr;
    QPointer<QPushButton> *ChannelButton = nullptr;
    QPointer<QWidget> *HideControl = nullptr;
    // The host's own; the supporter never reads it.
    quintptr Reserved = 0;
};

// The non-visual supporter a host form drops next to its board image: the product texts and
// the switches for the title line, the help and support windows, the installed-cards window
// and the calibration cycle. It owns a hidden message window whose 100 ms timer runs exactly
// while the help window waits to open or a calibration runs.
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
    Q_CLASSINFO("translate:CallHow", "true")
    Q_CLASSINFO("default:UseCardNameB", "false")
    Q_CLASSINFO("default:MultiPort", "false")
    Q_CLASSINFO("default:Channels", "8")
    // Declared default False although a new supporter starts with True.
    Q_CLASSINFO("default:ChangeButtons", "false")
    Q_CLASSINFO("default:bSeries", "true")

public:
    static constexpr quintptr TimerId = 1;
    static constexpr int TimerPeriod = 100;
    static constexpr int MaxChannelControls = 256;
    // The most cards the installed-cards window lists. A driver that counts more is wrong: even
    // with expansion chassis no computer has that many slots. Taking such a count at its word
    // would ask the host for a line per card for minutes before any window paints, so a larger
    // count lists this many.
    static constexpr qint32 MaxInstalledCards = 256;

    explicit TSetupSupporter(QObject *owner = nullptr);
    ~TSetupSupporter() override;

    const QString &companyName() const { return m_companyName; }
    QString cardName() const { return m_useCardNameB ? m_cardNameB : m_cardNameA; }
    bool changeButtons() const { return m_changeButtons; }
    uchar channels() const { return m_channels; }

    // The one-shot start sequence at the host form's first activation: the title line, the
    // help and support windows, the installed-cards window when the host lists cards, and the
    // help window one timer period later. A repeated call (after one that failed) replaces
    // what the earlier one built.
    void StartUp();

    // The windows and the title label StartUp built; none before.
    THelpForm *helpForm() const;
    TTechForm *techForm() const;
    TPCIForm *pciForm() const;
    QLabel *headerLabel() const { return m_headerLabel; }

    bool helpPending() const { return m_helpPending; }
    bool calibrating() const { return m_calibrating; }
    bool timerRunning() const;
    tk::MessageWindow *messageWindow() const { return m_messageWindow; }

    // Starts or stops the timer to match the two flags; every call restarts the period.
    // Raises OutOfResourcesError when the system refuses the timer.
    void UpdateTimer();
    // The message window's procedure.
    void WndProc(tk::Message &message);
    // The work of one tick: the pending help window, otherwise one calibration pass.
    void TimerTick();

    // Shows the installed-cards window as it was left; nothing before it exists.
    void ShowCardList();
    // The Close buttons' handler: hides the window that holds the button.
    void CloseButtonClick(QObject *sender);

    // Calibration: the host fills the channel controls (at most 256 entries; more raise an
    // error and change nothing) and starts and ends it with SetCalibrating.
    const QVector<TChannelControl> &channelControls() const { return m_channelControls; }
    void setChannelControls(const QVector<TChannelControl> &controls);
    void SetCalibrating(bool value);
    void ResetButtons();
    void SetChannelText(int channel, const QString &text);

    const tk::NotifyEvent &onBeginCalib() const { return m_onBeginCalib; }
    void setOnBeginCalib(const tk::NotifyEvent &event);
    const TPCIEvent &onGetCardString() const { return m_onGetCardString; }
    void setOnGetCardString(const TPCIEvent &event) { m_onGetCardString = event; }
    const TCalibEvent &onGetCalibString() const { return m_onGetCalibString; }
    void setOnGetCalibString(const TCalibEvent &event) { m_onGetCalibString = event; }
    const tk::NotifyEvent &onStartButtonClick() const { return m_onStartButtonClick; }
    void setOnStartButtonClick(const tk::NotifyEvent &event) { m_onStartButtonClick = event; }
    const tk::NotifyEvent &onStopButtonClick() const { return m_onStopButtonClick; }
    void setOnStopButtonClick(const tk::NotifyEvent &event) { m_onStopButtonClick = event; }

private:
    QWidget *mainWindow() const;
    void discardBuiltWindows();
    void buildHeaderLabel(QWidget *main);
    // The installed-cards block: the menu command, the window and its list. True when a card
    // was found, or when the host lists no cards at all.
    bool listInstalledCards(QWidget *main, const QString &card);
    void addCardListCommand(QWidget *main, const QString &card);
    void CalibrationPass();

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
    tk::NotifyEvent m_onStopButtonClick;
    tk::NotifyEvent m_onStartButtonClick;

    bool m_helpPending = false;
    bool m_calibrating = false;
    tk::MessageWindow *m_messageWindow = nullptr;
    tk::NotifyEvent m_onBeginCalib;
    QPointer<QLabel> m_headerLabel;
    QPointer<QWidget> m_pciForm;
    QPointer<QWidget> m_helpForm;
    QPointer<QWidget> m_techForm;
    QPointer<QObject> m_cardListCommand;
    QVector<TChannelControl> m_channelControls;
    // While the report of an error from a tick is open, further ticks are let go, so that no
    // pass starts behind it and no second report piles up.
    bool m_reportingTickError = false;
    bool m_inPass = false;
    bool m_startingUp = false;
};
