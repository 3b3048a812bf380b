/*
 * Builds and drives a card settings program's setup windows. StartUp() replaces any windows built
 * before with a header label, a help form, a tech support form and, when a card-string handler is
 * set, a card list form with a File-menu command that shows it. A message window's timer drives
 * the rest: while help is pending a tick shows the help form, and otherwise each tick runs a
 * calibration pass that asks the host for each channel's reading and writes it into the channel
 * lists. UpdateTimer() restarts the timer when help is pending or calibration is on and stops it
 * otherwise. Host handlers may run the event loop or delete the supporter, so flags block re-entry
 * and QPointer guards are checked after calls out.
 */
#include "setupsupporter.h"

#include "driver/llkvxwdm.h"
#include "setupctrls/helpdocument.h"
#include "setupctrls/helpform.h"
#include "setupctrls/pciform.h"
#include "setupctrls/techform.h"
#include "setupctrls/techtext.h"
#include "toolkit/anchors.h"
#include "toolkit/application.h"
#include "toolkit/classicfont.h"
#include "toolkit/clickhandler.h"
#include "toolkit/componentstate.h"
#include "toolkit/layoutmainwindow.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"
#include "toolkit/messagebox.h"
#include "toolkit/messagewindow.h"
#include "toolkit/platformseams.h"
#include "toolkit/toolkiterror.h"

#include <QMainWindow>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QPlainTextEdit>

namespace {

// Where a main window's controls live: the client area of a QMainWindow, else the window.
QWidget *clientAreaOf(QWidget *window)
{
    // A QMainWindow without a central widget falls back to the window itself.
    if (auto *main = qobject_cast<QMainWindow *>(window); main && main->centralWidget())
        return main->centralWidget();
    return window;
}

} // namespace

TSetupSupporter::TSetupSupporter(QObject *owner)
    : QObject(owner)
{
    // The message window hands every message to WndProc(), which acts only on timer ticks.
    m_messageWindow = new tk::MessageWindow([this](tk::Message &message) { WndProc(message); }, this);
}

TSetupSupporter::~TSetupSupporter()
{
    // With calibration cleared first, UpdateTimer() restarts the timer only while help is still
    // pending, and otherwise leaves it killed.
    m_calibrating = false;
    try {
        UpdateTimer();
    } catch (const tk::ToolkitError &) {
        // A refused timer is no timer: the message window goes next anyway.
    }
    delete m_messageWindow;
    // With the pointer nulled, timerRunning() and UpdateTimer() find no window during the rest of
    // teardown.
    m_messageWindow = nullptr;
}

THelpForm *TSetupSupporter::helpForm() const
{
    // The pointer only ever holds what THelpForm::build() returned, or null.
    return static_cast<THelpForm *>(m_helpForm.data());
}

TTechForm *TSetupSupporter::techForm() const
{
    return static_cast<TTechForm *>(m_techForm.data());
}

TPCIForm *TSetupSupporter::pciForm() const
{
    return static_cast<TPCIForm *>(m_pciForm.data());
}

bool TSetupSupporter::timerRunning() const
{
    return m_messageWindow && m_messageWindow->timerRunning(TimerId);
}

QWidget *TSetupSupporter::mainWindow() const
{
    if (QWidget *main = tk::Application::mainForm())
        return main;
    // Without an application main form, the host form that owns the supporter stands in.
    auto *owner = qobject_cast<QWidget *>(parent());
    return owner ? owner->window() : nullptr;
}

void TSetupSupporter::StartUp()
{
    // Nothing is built while the component is being designed.
    if (tk::isDesigning(this))
        return;
    // A host handler that runs the event loop (a box of its own) must not start it again
    // halfway through: the second run would take away the windows the first is filling.
    if (m_startingUp)
        return;
    // The rollback clears the flag on every way out, a throw included.
    const QScopedValueRollback<bool> startingUp(m_startingUp, true);
    const QString card = cardName();
    QWidget *main = mainWindow();
    if (!main)
        throw tk::ToolkitError(QStringLiteral("The setup supporter has no main window to start on."));
    // A second StartUp() replaces the first one's windows rather than adding to them, and each
    // QPointer turns null as its object goes.
    discardBuiltWindows();

    buildHeaderLabel(main);

    HelpDocumentInputs document;
    document.companyName = m_companyName;
    document.cardName = card;
    document.bSeries = m_bSeries;
    document.multiPort = m_multiPort;
    document.listsCards = static_cast<bool>(m_onGetCardString);
    // listsCards is true only when a card-string handler is assigned.
    m_helpForm = THelpForm::build(main, helpDocumentText(document), tk::screenSize());

    auto *tech = TTechForm::build(main, techSupportText(m_companyName, m_callHow),
                                  [this](QObject *sender) { CloseButtonClick(sender); });
    // Placed by the window system, it stays on top: never over the title line.
    tech->setTitleLine(m_headerLabel);
    m_techForm = tech;

    const bool cardFound = listInstalledCards(main, card);

    QString title;
    // Card found and series choose one of four titles: for a card "X" in series with none found,
    // the title reads "No X Series Card Found".
    if (cardFound)
        title = m_bSeries ? tr("%1 Series Settings Program").arg(card) : tr("%1 Settings Program").arg(card);
    else
        title = m_bSeries ? tr("No %1 Series Card Found").arg(card) : tr("No %1 Found").arg(card);
    m_headerLabel->setText(title);
    tk::alignToTop(m_headerLabel);

    // The help form appears on the first timer tick, once StartUp() has returned and the event
    // loop runs.
    m_helpPending = true;
    UpdateTimer();
}

void TSetupSupporter::discardBuiltWindows()
{
    // Deleting a null pointer does nothing, so windows that were never built or are already gone
    // pass through.
    delete m_headerLabel.data();
    delete m_helpForm.data();
    delete m_techForm.data();
    delete m_pciForm.data();
    delete m_cardListCommand.data();
}

void TSetupSupporter::buildHeaderLabel(QWidget *main)
{
    // The label goes into the client area, among the window's other controls.
    auto *label = new QLabel(main ? clientAreaOf(main) : nullptr);
    label->setObjectName(QStringLiteral("HeaderLabel"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(tk::classicFont(QStringLiteral("Tahoma"), 18, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    tk::alignToTop(label);
    label->show();
    m_headerLabel = label;
}

bool TSetupSupporter::listInstalledCards(QWidget *main, const QString &card)
{
    // Without a handler there is no card list, and the card counts as found, so the title reads
    // "Settings Program".
    if (!m_onGetCardString) {
        m_pciForm = nullptr;
        return true;
    }
    addCardListCommand(main, card);

    auto *form = TPCIForm::build(main, card, [this](QObject *sender) { CloseButtonClick(sender); });
    form->setTitleLine(m_headerLabel);
    m_pciForm = form;

    llkvxwdm::LoadDriverLibrary();
    bool cardFound = false;
    // When the driver library did not provide GetNumCards, the count is 0. The count is capped at
    // MaxInstalledCards.
    const qint32 count = qMin(llkvxwdm::GetNumCards ? llkvxwdm::GetNumCards() : 0, MaxInstalledCards);
    if (count > 0) {
        form->PCIMemo->clear();
        // The host handler may destroy the form. The walk then stops, and the result so far is
        // returned.
        const QPointer<TPCIForm> guard(form);
        for (qint32 index = 0; index < count; ++index) {
            const QString text = m_onGetCardString(this, index);
            if (!guard)
                return cardFound;
            // Empty strings are skipped. A card counts as found only once a non-empty string
            // arrives.
            if (!text.isEmpty()) {
                form->PCIMemo->appendPlainText(text);
                cardFound = true;
            }
        }
    }
    if (!cardFound)
        form->PCIMemo->setPlainText(tr("No Card Found"));
    // Appending follows the last line; the list opens at its first card.
    form->PCIMemo->moveCursor(QTextCursor::Start);
    return cardFound;
}

void TSetupSupporter::addCardListCommand(QWidget *main, const QString &card)
{
    TMainMenu *menu = nullptr;
    if (auto *layoutWindow = qobject_cast<tk::LayoutMainWindow *>(main))
        menu = layoutWindow->mainMenu();
    else if (main)
        menu = main->findChild<TMainMenu *>(QString(), Qt::FindDirectChildrenOnly);
    if (!menu)
        return;
    // The layout's File menu, by its caption as it reads in the language the program runs in.
    const QString fileCaption = tr("&File");
    for (int i = 0; i < menu->count(); ++i) {
        TMenuItem *file = menu->item(i);
        if (!file || file->caption() != fileCaption)
            continue;
        auto *command = new TMenuItem(file);
        command->setObjectName(QStringLiteral("DisplayPCI"));
        command->setCaption(tr("Display %1 Cards Installed").arg(card));
        command->setOnClick(tk::NotifyEvent([this](QObject *) { ShowCardList(); }));
        // Only the first matching menu gets the command, at its top.
        file->insert(0, command);
        m_cardListCommand = command;
        return;
    }
}

void TSetupSupporter::UpdateTimer()
{
    if (!m_messageWindow)
        return;
    // The timer is always killed first, so that setTimer() starts a fresh period and a stop takes
    // effect at once.
    m_messageWindow->killTimer(TimerId);
    if (m_calibrating || m_helpPending) {
        if (!m_messageWindow->setTimer(TimerId, TimerPeriod))
            throw tk::OutOfResourcesError(tr("Not enough timers available"));
    }
}

void TSetupSupporter::WndProc(tk::Message &message)
{
    if (message.msg != tk::WM_TIMER)
        return;
    message.result = 0;
    // Ticks that arrive while a pass or the report of a failed one runs the event loop are let
    // go: no pass starts inside another, and none piles up behind a report.
    if (m_reportingTickError || m_inPass)
        return;
    const QPointer<TSetupSupporter> self(this);
    try {
        TimerTick();
    } catch (...) {
        // The flag turns away ticks that arrive while the report runs its event loop. It is
        // cleared only while the supporter still exists.
        m_reportingTickError = true;
        tk::Application::handleException(this);
        if (self)
            m_reportingTickError = false;
    }
}

void TSetupSupporter::TimerTick()
{
    // A tick with help pending only shows the help form. Calibration waits for the next tick, and
    // the timer stops there unless calibration is on.
    if (m_helpPending) {
        if (auto *help = helpForm())
            help->showNonModal();
        m_helpPending = false;
        UpdateTimer();
        return;
    }
    CalibrationPass();
}

void TSetupSupporter::ShowCardList()
{
    if (auto *form = pciForm())
        form->showNonModal();
}

void TSetupSupporter::CloseButtonClick(QObject *sender)
{
    auto *control = qobject_cast<QWidget *>(sender);
    // A close button sits directly on its form, so hiding the parent closes the form.
    if (control && control->parentWidget())
        control->parentWidget()->hide();
}

void TSetupSupporter::setOnBeginCalib(const tk::NotifyEvent &event)
{
    m_onBeginCalib = event;
    UpdateTimer();
}

void TSetupSupporter::setChannelControls(const QVector<TChannelControl> &controls)
{
    // The check comes before the assignment, so the old controls remain after a throw.
    if (controls.size() > MaxChannelControls)
        throw tk::ToolkitError(QStringLiteral("At most %1 sets of channel controls, not %2")
                                   .arg(MaxChannelControls)
                                   .arg(controls.size()));
    m_channelControls = controls;
}

void TSetupSupporter::SetCalibrating(bool value)
{
    // Setting the same value again leaves the timer running undisturbed.
    if (value == m_calibrating)
        return;
    m_calibrating = value;
    UpdateTimer();
}

void TSetupSupporter::ResetButtons()
{
    if (m_changeButtons) {
        // A copy: a click handler may change the entries while the walk goes on.
        const QVector<TChannelControl> entries = m_channelControls;
        for (const TChannelControl &entry : entries) {
            QPushButton *button = entry.ChannelButton ? entry.ChannelButton->data() : nullptr;
            if (!button)
                continue;
            // Each button gets the start handler back and reads "Start" again.
            tk::setClickHandler(button, m_onStartButtonClick);
            button->setText(tr("Start"));
        }
    }
    SetCalibrating(false);
}

// For channel 3 with the text "50%1", the result is "Channel 3\t50%1".
QString channelLine(int channel, const QString &text)
{
    // One arg() for both: a reading that holds "%1" stays as it is.
    return TSetupSupporter::tr("Channel %1\t%2").arg(QString::number(channel), text);
}

void TSetupSupporter::SetChannelText(int channel, const QString &text)
{
    const QString line = channelLine(channel, text);
    const QVector<TChannelControl> entries = m_channelControls;
    for (const TChannelControl &entry : entries) {
        QListWidget *list = entry.ChannelList ? entry.ChannelList->data() : nullptr;
        // A list without that line is left alone: the line keeps its place or is not there.
        if (!list || channel < 0 || channel >= list->count())
            continue;
        // Row N of each list shows channel N.
        list->item(channel)->setText(line);
    }
}

void TSetupSupporter::CalibrationPass()
{
    const QPointer<TSetupSupporter> self(this);
    // While the flag is set, WndProc() drops ticks. The scope guard clears it on every way out,
    // but only when the supporter still exists.
    m_inPass = true;
    const auto passEnds = qScopeGuard([self] {
        if (self)
            self->m_inPass = false;
    });
    if (m_onBeginCalib)
        m_onBeginCalib(this);
    // The begin handler may have deleted the supporter.
    if (!self)
        return;
    if (!m_onGetCalibString) {
        // Calibration is switched off before the box, so the timer stops while the box is open.
        SetCalibrating(false);
        tk::messageBox(tr("Error: calibration begun, but OnGetCalibString isn't assigned."),
                       tr("OnGetCalibString Not Assigned"),
                       tk::MB_OK | tk::MB_ICONWARNING | tk::MB_SETFOREGROUND | tk::MB_TOPMOST);
        if (self)
            ResetButtons();
        return;
    }
    const QVector<TChannelControl> entries = m_channelControls;
    for (const TChannelControl &entry : entries) {
        // A control named as HideControl is hidden on every pass.
        if (QWidget *control = entry.HideControl ? entry.HideControl->data() : nullptr)
            control->hide();
    }
    // The handler may clear this through the pointer. The flag stays true only if no call cleared
    // it.
    bool itsAllBad = true;
    // The count is read once, so a handler that changes it does not change this pass.
    const int channels = m_channels;
    for (int channel = 0; channel < channels; ++channel) {
        const QString text = m_onGetCalibString(this, quint8(channel), &itsAllBad);
        if (!self)
            return;
        SetChannelText(channel, text);
    }
    // Any good reading ends the pass here. The timer keeps running for the next one.
    if (!itsAllBad)
        return;
    // The timer stops before the box, so no pass runs while the user decides.
    SetCalibrating(false);
    const int answer = tk::messageBox(
        tr("Total A/D failure. The card may not be installed, or it may be installed at a different base "
           "address."),
        tr("Total A/D failure"),
        tk::MB_RETRYCANCEL | tk::MB_DEFBUTTON2 | tk::MB_ICONWARNING | tk::MB_SETFOREGROUND | tk::MB_TOPMOST);
    if (!self)
        return;
    // Retry switches calibration back on, and the timer with it. Cancel, the default button,
    // resets the channel buttons.
    if (answer == tk::IDRETRY)
        SetCalibrating(true);
    else
        ResetButtons();
}
