#include "analogform.h"

#include "analogtext.h"
#include "clickhandler.h"
#include "componentnames.h"
#include "llkvxwdm.h"
#include "setupsupporter.h"

#include <QApplication>
#include <QTimer>

namespace {

template<class T>
T *layoutComponent(const QObject *form, const char *name)
{
    return qobject_cast<T *>(tk::findComponent(form, QString::fromLatin1(name)));
}

} // namespace

TAnalogForm::TAnalogForm(QWidget *parent)
    : TSetupForm(parent)
{
}

TAnalogForm::~TAnalogForm()
{
    // The supporter goes with the form's children, after the places its channel entry
    // points at.
    if (TSetupSupporter *support = supporter()) {
        support->SetCalibrating(false);
        support->setChannelControls({});
    }
}

void TAnalogForm::loaded()
{
    m_channelList = layoutComponent<QListWidget>(this, "ChannelList");
    m_startButton = layoutComponent<QPushButton>(this, "StartButton");
    m_idleHint = layoutComponent<QWidget>(this, "IdleHint");
    // What a screen reader calls the list of readings.
    if (m_channelList && m_channelList->accessibleName().isEmpty())
        m_channelList->setAccessibleName(QStringLiteral("Channel readings"));
    TSetupSupporter *support = supporter();
    if (!support)
        return;
    // The supporter replaces lines, it adds none: every channel needs its line first.
    if (m_channelList) {
        for (int channel = m_channelList->count(); channel < int(support->channels()); ++channel)
            m_channelList->addItem(ChannelLine(channel, UnreadChannelText()));
    }
    support->setChannelControls({TChannelControl{&m_channelList, &m_startButton, &m_idleHint, 0}});
}

QString TAnalogForm::SetSupGetCardString(QObject *, qint32 cardIndex)
{
    const TSetupSupporter *support = supporter();
    const QString model = support ? support->cardName() : QString();
    KvxCardInfo info{};
    if (!llkvxwdm::QueryCardInfo || llkvxwdm::QueryCardInfo(cardIndex, &info) != KVX_OK)
        return CardLineWithoutInfo(cardIndex, model);
    return CardInfoLine(cardIndex, info, model);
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
    if (ReadingVolts(raw) && itsAllBad)
        *itsAllBad = false;
    return ReadingText(raw);
}

void TAnalogForm::StartButtonClick(QObject *sender)
{
    TSetupSupporter *support = supporter();
    if (!support)
        return;
    m_reader.bindDriver();
    if (auto *button = qobject_cast<QPushButton *>(sender)) {
        button->setText(QStringLiteral("Stop"));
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
    return SetupProgram::forForm<TAnalogForm>(QStringLiteral("AnalogSettings"), QStringLiteral(":/analogform.json"),
                                              QStringLiteral(":/analogicon.ico"));
}
