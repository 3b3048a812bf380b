#pragma once

#include "programs/analogsettings/analogtext.h"
#include "programs/analogsettings/calibrationmonitor.h"
#include "programs/analogsettings/calibrationrecord.h"
#include "programs/analogsettings/channelreader.h"
#include "setupctrls/setupform.h"
#include "setupctrls/setupprogram.h"
#include "toolkit/menuitem.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <functional>

// The NVA-1616 Setup window. Its layout holds the card photograph with the highlights, their
// info panels, the menus and the supporter; the kit's form handles start-up and the menus.
// What is left here is the card's own: the line the supporter shows for each installed card,
// and the readings of the A/D calibration, whose list, Start button, hint and the choices of
// the card and of its input range live on the calibration panel. Calibration ends when the
// window that shows the readings is closed.
//
// Each calibration is kept as a record from Start until the next Start: beside the readings
// the panel shows the chosen channels' volts over the last minute and their statistics, and
// File > Save Calibration Record... writes the record as a CSV file. Closing this window with a
// record that is not saved asks first; closing the readings' window keeps the record.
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

    // The calibration kept since the last Start, and what shows it beside the readings.
    const CalibrationRecord &calibrationRecord() const { return m_record; }
    CalibrationMonitor *calibrationMonitor() const { return m_monitor; }
    // File > Save Calibration Record..., enabled while there is a record to save.
    TMenuItem *saveRecordItem() const { return m_saveRecordItem; }
    // Whether the record holds readings that no file has had yet.
    bool hasUnsavedRecord() const;
    // Writes the record to path (replacing the file only once it is written whole). A failure
    // is told in a box, and the record stays unsaved. Whether it was written.
    bool saveCalibrationRecord(const QString &path);
    // Asks the user where to save the record; the answer is a path, or empty for none. Tests
    // put their own in place of the file dialog.
    using RecordFileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
    void setRecordFileChooser(RecordFileChooser chooser) { m_chooseRecordFile = std::move(chooser); }
    // Asks, on closing, what becomes of a record that is not saved: Save, Discard or Cancel.
    using UnsavedRecordQuestion = std::function<QMessageBox::StandardButton(QWidget *parent)>;
    void setUnsavedRecordQuestion(UnsavedRecordQuestion question) { m_askAboutUnsavedRecord = std::move(question); }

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
    // File > Save Calibration Record...: asks for a file and writes the record into it.
    void SaveCalibrationRecordClick(QObject *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void checkHintAfterPass();
    void showHintWhenStopped();
    void addCalibrationMonitor();
    void addSaveRecordCommand();
    void beginRecord();
    void endRecord();
    // The card and range choices, while no record is being made.
    void enableChoices(bool enabled);
    void updateShownChannels();
    void updateSaveRecordCommand();
    // Asks for a file and saves; whether the record was saved.
    bool saveRecordAsked();

    TChannelReader m_reader;
    InputRange m_range = InputRange::Bipolar10V;
    QPointer<QListWidget> m_channelList;
    QPointer<QPushButton> m_startButton;
    QPointer<QWidget> m_idleHint;
    QPointer<QComboBox> m_cardChoice;
    QPointer<QComboBox> m_rangeChoice;
    bool m_hintCheckPending = false;

    CalibrationRecord m_record;
    QElapsedTimer m_recordClock;
    QList<quint16> m_passReadings;
    int m_savedPasses = 0;
    bool m_recordEnded = true;
    QString m_recordFolder;
    QPointer<CalibrationMonitor> m_monitor;
    QPointer<TMenuItem> m_saveRecordItem;
    RecordFileChooser m_chooseRecordFile;
    UnsavedRecordQuestion m_askAboutUnsavedRecord;
};

// The AnalogSettings program: this form from its bundled layout, with its icon.
SetupProgram analogSettingsProgram();

// One line on what AnalogSettings does, for its About box and its --help.
QString analogSettingsDescription();
