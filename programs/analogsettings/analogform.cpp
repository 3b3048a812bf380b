/*
 * Runs the NVA-1616 setup form's calibration side: it finds the calibration controls the layout
 * made, hands them to the supporter, and answers the supporter's card-line and per-channel reading
 * callbacks. Start begins a CalibrationRecord and switches calibrating on; each pass fills
 * m_passReadings and adds it to the record with its last channel. Once calibrating is over (Stop,
 * the readings' window hidden, or a pass that ends it), the record is finished and the card and
 * range choices unlock. The record can then be saved as CSV, and closing with unsaved passes asks
 * first through replaceable chooser and question functions.
 */
#include "analogform.h"

#include "driver/llkvxwdm.h"
#include "programs/analogsettings/analogtext.h"
#include "programs/analogsettings/calibrationcsv.h"
#include "programs/analogsettings/calibrationmonitor.h"
#include "setupctrls/setupsupporter.h"
#include "toolkit/clickhandler.h"
#include "toolkit/componentnames.h"
#include "toolkit/menuitem.h"
#include "toolkit/messagebox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <utility>

namespace {

// The narrowest room beside the readings that the chart and the statistics are shown in.
constexpr int MinimumMonitorWidth = 200;

// The file dialog the form uses unless a test sets another chooser; returns the chosen path, or an
// empty string when the dialog is cancelled or yields no file.
QString defaultRecordFile(QWidget *parent, const QString &suggested)
{
    QFileDialog dialog(parent, TAnalogForm::tr("Save Calibration Record"));
    dialog.setObjectName(QStringLiteral("SaveRecordDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({TAnalogForm::tr("CSV files (*.csv)"), TAnalogForm::tr("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(suggested);
    // Over the calibration panel, which stays on top.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// The default close-time question; Escape maps to Cancel, so closing the box keeps the window
// open.
QMessageBox::StandardButton defaultUnsavedRecordQuestion(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, TAnalogForm::tr("Save Calibration Record"),
                    TAnalogForm::tr("The calibration record has not been saved. Save it before closing?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("UnsavedRecordBox"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

TAnalogForm::TAnalogForm(QWidget *parent)
    : TSetupForm(parent)
    , m_chooseRecordFile(defaultRecordFile)
    , m_askAboutUnsavedRecord(defaultUnsavedRecordQuestion)
{
}

TAnalogForm::~TAnalogForm()
{
    // The filter would otherwise outlive the form while the list, a child, may still send events
    // during teardown.
    if (m_channelList)
        m_channelList->removeEventFilter(this);
    // The supporter goes with the form's children, after the places its channel entry
    // points at.
    if (TSetupSupporter *support = supporter()) {
        // The channel entry holds the addresses of this form's QPointer members, which die before
        // the children do, so it is cleared here rather than left dangling for the supporter.
        support->SetCalibrating(false);
        support->setChannelControls({});
    }
}

void TAnalogForm::loaded()
{
    m_channelList = tk::findComponent<QListWidget>(this, QStringLiteral("ChannelList"));
    m_startButton = tk::findComponent<QPushButton>(this, QStringLiteral("StartButton"));
    m_idleHint = tk::findComponent<QWidget>(this, QStringLiteral("IdleHint"));
    m_cardChoice = tk::findComponent<QComboBox>(this, QStringLiteral("CardChoice"));
    m_rangeChoice = tk::findComponent<QComboBox>(this, QStringLiteral("RangeChoice"));
    if (m_rangeChoice) {
        // Each item carries int(range) as data, which the index lambda turns back into m_range.
        m_rangeChoice->clear();
        for (InputRange range : inputRanges())
            m_rangeChoice->addItem(inputRangeName(range), int(range));
        m_rangeChoice->setCurrentIndex(0);
        // m_range starts at the first listed range, matching index 0, because setting the index
        // before connecting sends no change to the lambda.
        m_range = inputRanges().constFirst();
        connect(m_rangeChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index >= 0)
                m_range = InputRange(m_rangeChoice->itemData(index).toInt());
        });
    }
    if (m_channelList) {
        // The chart shows the channels chosen in the list (all of them while none is).
        m_channelList->setSelectionMode(QAbstractItemView::ExtendedSelection);
        connect(m_channelList, &QListWidget::itemSelectionChanged, this, &TAnalogForm::updateShownChannels);
    }
    addCalibrationMonitor();
    addSaveRecordCommand();
    if (m_cardChoice) {
        connect(m_cardChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
            // The "No card found" placeholder has no item data, so choosing it never changes the
            // reader's card.
            if (index >= 0 && m_cardChoice->itemData(index).isValid())
                m_reader.setCard(m_cardChoice->itemData(index).toInt());
        });
    }
    // The labels before the choices name them for screen readers, and their letters reach them.
    const std::pair<const char *, QComboBox *> labelled[] = {{"CardLabel", m_cardChoice}, {"RangeLabel", m_rangeChoice}};
    // A label is only tied when both it and its choice exist in the layout.
    for (const auto &[name, choice] : labelled) {
        if (auto *label = tk::findComponent<QLabel>(this, QString::fromLatin1(name)); label && choice)
            label->setBuddy(choice);
    }
    // Closing the window that shows the readings ends calibration; showing it offers the
    // cards there are now.
    if (m_channelList)
        m_channelList->installEventFilter(this);
    // What a screen reader calls the list of readings.
    if (m_channelList && m_channelList->accessibleName().isEmpty())
        m_channelList->setAccessibleName(tr("Channel readings"));
    TSetupSupporter *support = supporter();
    if (!support)
        return;
    // The supporter replaces lines, it adds none: every channel needs its line first.
    if (m_channelList) {
        // Lines already in the list are kept; only the missing ones up to the supporter's channel
        // count are added, each showing the unread text.
        for (int channel = m_channelList->count(); channel < int(support->channels()); ++channel)
            m_channelList->addItem(channelLine(channel, unreadChannelText()));
    }
    // The entry stores addresses of the members, not the widgets, so the supporter sees null once
    // a control is destroyed.
    support->setChannelControls({TChannelControl{&m_channelList, &m_startButton, &m_idleHint, 0}});
}

QString TAnalogForm::SetSupGetCardString(QObject *, qint32 cardIndex)
{
    const TSetupSupporter *support = supporter();
    const QString model = support ? support->cardName() : QString();
    KvxCardInfo info{};
    // Both a driver that lacks the query entry point and a failed query fall back to the line
    // without info.
    if (!llkvxwdm::QueryCardInfo || llkvxwdm::QueryCardInfo(cardIndex, &info) != KVX_OK)
        return cardLineWithoutInfo(cardIndex, model);
    return cardInfoLine(cardIndex, info, model);
}

void TAnalogForm::updateCardChoice()
{
    if (!m_cardChoice)
        return;
    // Binding first so GetNumCards and the card queries below are reached through the driver.
    m_reader.bindDriver();
    // The count is clamped to MaxInstalledCards, and is 0 when the driver offers no count
    // function.
    const qint32 count = qMin(llkvxwdm::GetNumCards ? llkvxwdm::GetNumCards() : 0, TSetupSupporter::MaxInstalledCards);
    // An index of -1 (an empty choice) counts as 0.
    const int chosen = qMax(0, m_cardChoice->currentIndex());
    // Blocking signals keeps clear() and addItem() from reaching the index lambda and switching
    // the reader's card midway; the card is set once at the end.
    const QSignalBlocker quiet(m_cardChoice.data());
    m_cardChoice->clear();
    for (qint32 card = 0; card < count; ++card)
        m_cardChoice->addItem(SetSupGetCardString(supporter(), card), card);
    if (count <= 0)
        m_cardChoice->addItem(tr("No card found"));
    // The old choice survives only if it still exists: chosen 2 with 2 cards now falls back to
    // index 0.
    m_cardChoice->setCurrentIndex(chosen < count ? chosen : 0);
    // One card or none leaves nothing to choose, but the line still names the card.
    m_cardChoice->setEnabled(count > 1);
    // With no card the reader is still pointed at card 0, since the placeholder has no data.
    m_reader.setCard(count > 0 ? m_cardChoice->currentData().toInt() : 0);
}

bool TAnalogForm::eventFilter(QObject *watched, QEvent *event)
{
    // Hidden by the program (Done, Escape, the close box), not by the window being minimised.
    if (watched == m_channelList && !event->spontaneous()) {
        const TSetupSupporter *support = supporter();
        // Hiding while calibrating stops it as Stop would; showing while idle refreshes the cards,
        // so the list is not rebuilt under a running calibration.
        if (event->type() == QEvent::Hide && support && support->calibrating())
            StopButtonClick(m_startButton);
        else if (event->type() == QEvent::Show && !(support && support->calibrating()))
            updateCardChoice();
    }
    // The event is never swallowed here; the base filter still decides.
    return TSetupForm::eventFilter(watched, event);
}

void TAnalogForm::SetSupBeginCalib(QObject *)
{
    m_reader.beginPass();
    const TSetupSupporter *support = supporter();
    // Every channel starts as KVX_AD_NO_READING, so a channel the pass never reads goes into the
    // record as no reading.
    m_passReadings = QList<quint16>(support ? int(support->channels()) : 0, quint16(KVX_AD_NO_READING));
    // A pass that ends calibrating (the total-failure box, cancelled) does not say so: look
    // once it is over.
    if (!m_hintCheckPending) {
        m_hintCheckPending = true;
        QTimer::singleShot(0, this, &TAnalogForm::checkHintAfterPass);
    }
}

QString TAnalogForm::SetSupGetCalibString(QObject *, quint8 channel, bool *itsAllBad)
{
    const quint16 raw = m_reader.read(channel);
    // The caller's flag is only ever cleared here, once any channel in the pass gives volts; a
    // channel without a reading leaves it as it was.
    if (readingVolts(raw, m_range) && itsAllBad)
        *itsAllBad = false;
    // The pass goes into the record with its last channel.
    if (channel < m_passReadings.size()) {
        m_passReadings[channel] = raw;
        // A pass is recorded only when its last channel is read and the record is still open, so
        // passes after Stop or a partial pass add nothing.
        if (channel + 1 == m_passReadings.size() && !m_recordEnded) {
            m_record.addPass(m_recordClock.elapsed(), m_passReadings);
            if (m_monitor)
                m_monitor->passAdded(m_record);
            updateSaveRecordCommand();
        }
    }
    return readingText(raw, m_range);
}

void TAnalogForm::StartButtonClick(QObject *sender)
{
    TSetupSupporter *support = supporter();
    if (!support)
        return;
    m_reader.bindDriver();
    if (auto *button = qobject_cast<QPushButton *>(sender)) {
        button->setText(tr("Stop"));
        // The supporter's own stop handler is used when it has one; otherwise the button calls
        // this form's StopButtonClick by name.
        const tk::NotifyEvent stop = support->onStopButtonClick()
            ? support->onStopButtonClick()
            : tk::NotifyEvent::bind(this, QByteArrayLiteral("StopButtonClick"));
        tk::setClickHandler(button, stop);
    }
    // The record, its clock and the locked choices are set up before calibrating is switched on.
    beginRecord();
    support->SetCalibrating(true);
}

void TAnalogForm::StopButtonClick(QObject *)
{
    if (TSetupSupporter *support = supporter())
        support->ResetButtons();
    // Ends the record only if ResetButtons left calibrating off.
    showHintWhenStopped();
}

void TAnalogForm::checkHintAfterPass()
{
    // While the pass's box is open, calibration is held, not over: Retry goes on with it. Look
    // again once the box has closed.
    if (QApplication::activeModalWidget()) {
        // Polls every 50 ms while any modal box is up, with the pending flag still set so
        // SetSupBeginCalib adds no second timer.
        QTimer::singleShot(50, this, &TAnalogForm::checkHintAfterPass);
        return;
    }
    m_hintCheckPending = false;
    showHintWhenStopped();
}

void TAnalogForm::showHintWhenStopped()
{
    const TSetupSupporter *support = supporter();
    // Still calibrating means the pass went on normally, so the record stays open.
    if (support && support->calibrating())
        return;
    if (m_idleHint)
        m_idleHint->show();
    // Also unlocks the card and range choices and refreshes the save command.
    endRecord();
}

void TAnalogForm::addCalibrationMonitor()
{
    // In the room the layout leaves right of the readings, down to the Start button.
    if (!m_channelList || !m_channelList->parentWidget())
        return;
    QWidget *panel = m_channelList->parentWidget();
    const QRect list = m_channelList->geometry();
    const int bottom = m_startButton && m_startButton->parentWidget() == panel ? m_startButton->geometry().bottom() : list.bottom();
    // The room starts 9 px right of the list and ends 9 px short of the panel's right edge, from y
    // 8 down to the bottom edge inclusive: a list whose right edge is 300 on a 700 px panel gives
    // x 309 and width 383.
    const QRect room(list.right() + 9, 8, panel->width() - list.right() - 17, bottom - 8 + 1);
    // Too narrow a room leaves m_monitor null, and every later use of the monitor checks for that.
    if (room.width() < MinimumMonitorWidth)
        return;
    m_monitor = new CalibrationMonitor(panel);
    m_monitor->setGeometry(room);
    m_monitor->begin(m_record);
}

void TAnalogForm::addSaveRecordCommand()
{
    m_saveRecordItem = tk::findComponent<TMenuItem>(this, QStringLiteral("SaveCalibrationRecord1"));
    updateSaveRecordCommand();
}

void TAnalogForm::beginRecord()
{
    CalibrationCard card;
    card.index = m_reader.card();
    KvxCardInfo info{};
    // Without a driver description the card keeps its defaults, and the model falls back to the
    // supporter's card name below.
    if (llkvxwdm::QueryCardInfo && llkvxwdm::QueryCardInfo(card.index, &info) == KVX_OK) {
        card.described = true;
        card.model = cardModel(info);
        card.simulated = cardIsSimulated(info);
        card.bus = int(info.bus);
        card.slot = int(info.slot);
        card.baseAddress = info.baseAddress;
    }
    const TSetupSupporter *support = supporter();
    if (card.model.isEmpty())
        card.model = support ? support->cardName() : QString();
    // Replaces any earlier record, saved or not; the close question only guards the window, not a
    // new Start.
    m_record.begin(card, m_range, support ? int(support->channels()) : 0, QDateTime::currentDateTime());
    m_recordClock.start();
    // A new record has no saved passes, so it is unsaved as soon as its first pass arrives.
    m_savedPasses = 0;
    m_recordEnded = false;
    m_passReadings.clear();
    // A record is made with one card and one range.
    enableChoices(false);
    if (m_monitor)
        m_monitor->begin(m_record);
    updateSaveRecordCommand();
}

void TAnalogForm::endRecord()
{
    if (!m_recordEnded) {
        // The end time is the start plus the monotonic clock's elapsed time, so a wall-clock
        // change during calibration does not skew the record's length.
        m_record.finish(m_record.start().addMSecs(m_recordClock.elapsed()));
        m_recordEnded = true;
    }
    // Runs even when the record had already ended, so the choices are always unlocked here.
    enableChoices(true);
    updateSaveRecordCommand();
}

void TAnalogForm::enableChoices(bool enabled)
{
    if (m_cardChoice)
        m_cardChoice->setEnabled(enabled && m_cardChoice->count() > 1);
    if (m_rangeChoice)
        m_rangeChoice->setEnabled(enabled);
}

void TAnalogForm::updateShownChannels()
{
    if (!m_monitor || !m_channelList)
        return;
    QList<int> channels;
    // Rows are channel numbers, since the list holds one line per channel from 0.
    for (const QModelIndex &index : m_channelList->selectionModel()->selectedRows())
        channels << index.row();
    // Selection order follows the user's clicks; the monitor gets channels in ascending order.
    std::sort(channels.begin(), channels.end());
    m_monitor->setShownChannels(channels, m_record);
}

void TAnalogForm::updateSaveRecordCommand()
{
    if (m_saveRecordItem)
        m_saveRecordItem->setEnabled(!m_record.isEmpty());
}

bool TAnalogForm::hasUnsavedRecord() const
{
    // Passes added after a save make the record unsaved again; an empty record never is.
    return m_record.passCount() > m_savedPasses;
}

bool TAnalogForm::saveCalibrationRecord(const QString &path)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure at
    // any of the three steps leaves any old file as it was.
    if (!file.open(QIODevice::WriteOnly) || !writeCalibrationRecordCsv(m_record, file) || !file.commit()) {
        tk::messageBox(tr("The calibration record could not be saved as %1: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()),
                       tr("Save Calibration Record"), tk::MB_OK | tk::MB_ICONERROR | tk::MB_SETFOREGROUND | tk::MB_TOPMOST);
        return false;
    }
    // Only a written file counts as saved, and its folder becomes the next suggestion.
    m_savedPasses = m_record.passCount();
    m_recordFolder = QFileInfo(path).absolutePath();
    return true;
}

bool TAnalogForm::saveRecordAsked()
{
    if (m_record.isEmpty() || !m_chooseRecordFile)
        return false;
    QString folder = m_recordFolder;
    // With no earlier save, the suggestion starts in the user's documents folder.
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = recordFileName(m_record);
    const QString path = m_chooseRecordFile(this, QDir(folder).filePath(name));
    return !path.isEmpty() && saveCalibrationRecord(path);
}

void TAnalogForm::SaveCalibrationRecordClick(QObject *)
{
    saveRecordAsked();
}

void TAnalogForm::closeEvent(QCloseEvent *event)
{
    if (hasUnsavedRecord() && m_askAboutUnsavedRecord) {
        const QMessageBox::StandardButton answer = m_askAboutUnsavedRecord(this);
        // Cancel, or Save whose dialog is cancelled or whose write fails, keeps the window open.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !saveRecordAsked())) {
            event->ignore();
            return;
        }
        // Any other answer than Save or Discard also keeps the window open.
        if (answer != QMessageBox::Save && answer != QMessageBox::Discard) {
            event->ignore();
            return;
        }
    }
    TSetupForm::closeEvent(event);
}

SetupProgram analogSettingsProgram()
{
    // The program is built from the form type, its bundled layout resource and its icon.
    SetupProgram program = SetupProgram::forForm<TAnalogForm>(
        QStringLiteral("AnalogSettings"), QStringLiteral(":/analogform.json"), QStringLiteral(":/analogicon.ico"));
    program.setDescription(analogSettingsDescription);
    return program;
}

QString analogSettingsDescription()
{
    return QCoreApplication::translate("AnalogSettingsProgram",
                                       "Shows how to set up an NVA-1616 analog input card, lists the installed cards "
                                       "and calibrates the card's A/D converter.");
}
