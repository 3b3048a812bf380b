#include "analogform.h"

#include "driver/llkvxwdm.h"
#include "programs/analogsettings/analogtext.h"
#include "setupctrls/setupsupporter.h"
#include "toolkit/clickhandler.h"
#include "toolkit/componentnames.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <utility>

TAnalogForm::TAnalogForm(QWidget *parent)
    : TSetupForm(parent)
{
}

TAnalogForm::~TAnalogForm()
{
    if (m_channelList)
        m_channelList->removeEventFilter(this);
    // The supporter goes with the form's children, after the places its channel entry
    // points at.
    if (TSetupSupporter *support = supporter()) {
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
        m_rangeChoice->clear();
        for (InputRange range : inputRanges())
            m_rangeChoice->addItem(inputRangeName(range), int(range));
        m_rangeChoice->setCurrentIndex(0);
        m_range = inputRanges().constFirst();
        connect(m_rangeChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index >= 0)
                m_range = InputRange(m_rangeChoice->itemData(index).toInt());
        });
    }
    if (m_cardChoice) {
        connect(m_cardChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index >= 0 && m_cardChoice->itemData(index).isValid())
                m_reader.setCard(m_cardChoice->itemData(index).toInt());
        });
    }
    // The labels before the choices name them for screen readers, and their letters reach them.
    const std::pair<const char *, QComboBox *> labelled[] = {{"CardLabel", m_cardChoice}, {"RangeLabel", m_rangeChoice}};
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
        for (int channel = m_channelList->count(); channel < int(support->channels()); ++channel)
            m_channelList->addItem(channelLine(channel, unreadChannelText()));
    }
    support->setChannelControls({TChannelControl{&m_channelList, &m_startButton, &m_idleHint, 0}});
}

QString TAnalogForm::SetSupGetCardString(QObject *, qint32 cardIndex)
{
    const TSetupSupporter *support = supporter();
    const QString model = support ? support->cardName() : QString();
    KvxCardInfo info{};
    if (!llkvxwdm::QueryCardInfo || llkvxwdm::QueryCardInfo(cardIndex, &info) != KVX_OK)
        return cardLineWithoutInfo(cardIndex, model);
    return cardInfoLine(cardIndex, info, model);
}

void TAnalogForm::updateCardChoice()
{
    if (!m_cardChoice)
        return;
    m_reader.bindDriver();
    const qint32 count = qMin(llkvxwdm::GetNumCards ? llkvxwdm::GetNumCards() : 0, TSetupSupporter::MaxInstalledCards);
    const int chosen = qMax(0, m_cardChoice->currentIndex());
    const QSignalBlocker quiet(m_cardChoice.data());
    m_cardChoice->clear();
    for (qint32 card = 0; card < count; ++card)
        m_cardChoice->addItem(SetSupGetCardString(supporter(), card), card);
    if (count <= 0)
        m_cardChoice->addItem(tr("No card found"));
    m_cardChoice->setCurrentIndex(chosen < count ? chosen : 0);
    // One card or none leaves nothing to choose, but the line still names the card.
    m_cardChoice->setEnabled(count > 1);
    m_reader.setCard(count > 0 ? m_cardChoice->currentData().toInt() : 0);
}

bool TAnalogForm::eventFilter(QObject *watched, QEvent *event)
{
    // Hidden by the program (Done, Escape, the close box), not by the window being minimised.
    if (watched == m_channelList && !event->spontaneous()) {
        const TSetupSupporter *support = supporter();
        if (event->type() == QEvent::Hide && support && support->calibrating())
            StopButtonClick(m_startButton);
        else if (event->type() == QEvent::Show && !(support && support->calibrating()))
            updateCardChoice();
    }
    return TSetupForm::eventFilter(watched, event);
}

void TAnalogForm::SetSupBeginCalib(QObject *)
{
    m_reader.beginPass();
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
    if (readingVolts(raw, m_range) && itsAllBad)
        *itsAllBad = false;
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
        const tk::NotifyEvent stop = support->onStopButtonClick()
            ? support->onStopButtonClick()
            : tk::NotifyEvent::bind(this, QByteArrayLiteral("StopButtonClick"));
        tk::setClickHandler(button, stop);
    }
    support->SetCalibrating(true);
}

void TAnalogForm::StopButtonClick(QObject *)
{
    if (TSetupSupporter *support = supporter())
        support->ResetButtons();
    showHintWhenStopped();
}

void TAnalogForm::checkHintAfterPass()
{
    // While the pass's box is open, calibration is held, not over: Retry goes on with it. Look
    // again once the box has closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(50, this, &TAnalogForm::checkHintAfterPass);
        return;
    }
    m_hintCheckPending = false;
    showHintWhenStopped();
}

void TAnalogForm::showHintWhenStopped()
{
    const TSetupSupporter *support = supporter();
    if (m_idleHint && !(support && support->calibrating()))
        m_idleHint->show();
}

SetupProgram analogSettingsProgram()
{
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
