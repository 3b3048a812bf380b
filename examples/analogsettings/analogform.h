#pragma once

#include "examples/analogsettings/channelreader.h"
#include "setupctrls/setupform.h"
#include "setupctrls/setupprogram.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

// The NVA-1616 Setup window. Its layout holds the card photograph with the highlights, their
// info panels, the menus and the supporter; the kit's form handles start-up and the menus.
// What is left here is the card's own: the line the supporter shows for each installed card,
// and the readings of the A/D calibration, whose list, Start button and hint live on the
// calibration panel.
class TAnalogForm : public TSetupForm
{
    Q_OBJECT

public:
    explicit TAnalogForm(QWidget *parent = nullptr);
    ~TAnalogForm() override;

    TChannelReader &reader() { return m_reader; }

    // The calibration controls the layout made, as the supporter reaches them.
    QListWidget *channelList() const { return m_channelList; }
    QPushButton *startButton() const { return m_startButton; }
    QWidget *idleHint() const { return m_idleHint; }

    // Once the layout is read: hands the calibration controls to the supporter and gives the
    // list one line per channel.
    Q_INVOKABLE void loaded();

public slots:
    // The supporter's OnGetCardString: the line that stands for one installed card.
    QString SetSupGetCardString(QObject *sender, qint32 cardIndex);
    // The supporter's OnBeginCalib and OnGetCalibString: one pass over the channels.
    void SetSupBeginCalib(QObject *sender);
    QString SetSupGetCalibString(QObject *sender, quint8 channel, bool *itsAllBad);
    // The channel button's two roles: Start begins calibrating and turns it into Stop; Stop
    // ends calibrating and turns it back into Start.
    void StartButtonClick(QObject *sender);
    void StopButtonClick(QObject *sender);

private:
    void checkHintAfterPass();
    void showHintWhenStopped();

    TChannelReader m_reader;
    QPointer<QListWidget> m_channelList;
    QPointer<QPushButton> m_startButton;
    QPointer<QWidget> m_idleHint;
    bool m_hintCheckPending = false;
};

// The AnalogSettings program: this form from its bundled layout, with its icon.
SetupProgram analogSettingsProgram();
