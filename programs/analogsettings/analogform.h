#pragma once

#include "programs/analogsettings/analogtext.h"
#include "programs/analogsettings/channelreader.h"
#include "setupctrls/setupform.h"
#include "setupctrls/setupprogram.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

// The NVA-1616 Setup window. Its layout holds the card photograph with the highlights, their
// info panels, the menus and the supporter; the kit's form handles start-up and the menus.
// What is left here is the card's own: the line the supporter shows for each installed card,
// and the readings of the A/D calibration, whose list, Start button, hint and the choices of
// the card and of its input range live on the calibration panel. Calibration ends when the
// window that shows the readings is closed.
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
    QComboBox *cardChoice() const { return m_cardChoice; }
    QComboBox *rangeChoice() const { return m_rangeChoice; }

    // The input range the readings are shown in, as the range choice says.
    InputRange inputRange() const { return m_range; }

    // Once the layout is read: hands the calibration controls to the supporter, gives the list
    // one line per channel and the range choice its ranges.
    Q_INVOKABLE void loaded();

    // Offers the cards the driver counts now in the card choice, one line each as the
    // installed-cards window lists them, keeping the chosen one while it is still there (else
    // the first). Done each time the calibration panel shows.
    void updateCardChoice();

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkHintAfterPass();
    void showHintWhenStopped();

    TChannelReader m_reader;
    InputRange m_range = InputRange::Bipolar10V;
    QPointer<QListWidget> m_channelList;
    QPointer<QPushButton> m_startButton;
    QPointer<QWidget> m_idleHint;
    QPointer<QComboBox> m_cardChoice;
    QPointer<QComboBox> m_rangeChoice;
    bool m_hintCheckPending = false;
};

// The AnalogSettings program: this form from its bundled layout, with its icon.
SetupProgram analogSettingsProgram();

// One line on what AnalogSettings does, for its About box and its --help.
QString analogSettingsDescription();
