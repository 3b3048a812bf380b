#include "setupform.h"

#include "setupctrls/aboutbox.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/boardviewzoom.h"
#include "setupctrls/helpform.h"
#include "setupctrls/programcommandline.h"
#include "setupctrls/setupsheetcommands.h"
#include "setupctrls/setupsupporter.h"
#include "setupctrls/techform.h"
#include "toolkit/application.h"
#include "toolkit/componentstate.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace {

void showNonModal(tk::KitForm *window)
{
    if (window)
        window->showNonModal();
}

} // namespace

TSetupForm::TSetupForm(QWidget *parent)
    : tk::LayoutMainWindow(parent)
{
}

TSetupSupporter *TSetupForm::supporter() const
{
    return findChild<TSetupSupporter *>();
}

void TSetupForm::FormActivate(QObject *)
{
    // Only the first activation starts the supporter. The handler goes first, because the
    // start-up itself can activate the window again (a host's box closing, say).
    const tk::NotifyEvent handler = onActivate();
    setOnActivate(tk::NotifyEvent());
    TSetupSupporter *support = supporter();
    if (!support)
        return;
    try {
        support->StartUp();
        // The title line is there now: a fitted board keeps clear of it.
        if (m_viewZoom)
            m_viewZoom->refit();
    } catch (...) {
        // The handler comes back, so the next activation retries. Closing the error report
        // activates this window again at once: a start-up that keeps failing is reported the
        // first time only, not in an endless row of boxes.
        setOnActivate(handler);
        if (m_startUpFailureReported)
            return;
        m_startUpFailureReported = true;
        throw;
    }
}

void TSetupForm::showEvent(QShowEvent *event)
{
    // The setup sheet's commands come before the View menu, which goes after the File menu
    // they may have to add. A form being designed is shown with its own menus only.
    if (!m_sheetCommands && !tk::isDesigning(this))
        m_sheetCommands = new SetupSheetCommands(this, [this] { return SetupSheet::ofWindow(this); });
    // Before the first paint, so that the board's first looks are shaded at the zoom the user
    // chose last time. A form being designed is shown at its own size, with its own menus.
    if (!m_viewZoom && !tk::isDesigning(this)) {
        if (auto *board = centralWidget()->findChild<TBoardImage *>(QString(), Qt::FindDirectChildrenOnly)) {
            m_viewZoom = new BoardViewZoom(this, board, qobject_cast<QMenuBar *>(menuWidget()));
            m_viewZoom->setReservedTop([this] {
                const TSetupSupporter *support = supporter();
                const QLabel *title = support ? support->headerLabel() : nullptr;
                return title && title->isVisible() ? title->geometry().bottom() + 1 : 0;
            });
        }
    }
    tk::LayoutMainWindow::showEvent(event);
}

void TSetupForm::ExitClick(QObject *)
{
    close();
}

void TSetupForm::HowToUseClick(QObject *)
{
    if (TSetupSupporter *support = supporter())
        showNonModal(support->helpForm());
}

void TSetupForm::TechnicalSupportClick(QObject *)
{
    if (TSetupSupporter *support = supporter())
        showNonModal(support->techForm());
}

void TSetupForm::addProgramCommands(const QString &programName, std::function<QString()> describe)
{
    m_programName = programName;
    m_describe = std::move(describe);
    if (m_aboutAction)
        return;
    // The keys work in the help, support and popup windows too, which are windows of their
    // own; a modal box still keeps them to itself.
    const auto addKey = [this](const char *name, const QKeySequence &key, void (TSetupForm::*handler)(QObject *)) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::ApplicationShortcut);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(this); });
        addAction(action);
    };
    addKey("HelpKey", QKeySequence(Qt::Key_F1), &TSetupForm::HowToUseClick);
    addKey("QuitKey", QKeySequence(Qt::CTRL | Qt::Key_Q), &TSetupForm::ExitClick);
    QMenu *menu = helpMenu();
    menu->addSeparator();
    m_aboutAction = menu->addAction(tr("&About %1").arg(programName));
    m_aboutAction->setObjectName(QStringLiteral("AboutCommand"));
    connect(m_aboutAction, &QAction::triggered, this, [this] { AboutClick(m_aboutAction); });
}

TAboutBox *TSetupForm::aboutBox() const
{
    return m_aboutBox;
}

QMenu *TSetupForm::helpMenu()
{
    // The layout's Help menu, by its caption as it reads in the language the program runs in.
    // Its entries are menu items of the layout; the About command is a plain action beside
    // them, so it counts as none of them.
    const QString caption = tr("&Help");
    if (const TMainMenu *menu = mainMenu()) {
        for (int i = 0; i < menu->count(); ++i) {
            const TMenuItem *item = menu->item(i);
            if (item->caption() == caption && item->menu())
                return item->menu();
        }
    }
    QMenu *own = menuBar()->addMenu(caption);
    own->setObjectName(QStringLiteral("HelpMenu"));
    return own;
}

void TSetupForm::AboutClick(QObject *)
{
    if (!m_aboutBox) {
        const QString name = m_programName.isEmpty() ? tk::Application::programName() : m_programName;
        m_aboutBox = new TAboutBox({name, ProgramCommandLine::projectVersion(), m_describe ? m_describe() : QString()}, this);
    }
    m_aboutBox->open();
    m_aboutBox->raise();
    m_aboutBox->activateWindow();
}
