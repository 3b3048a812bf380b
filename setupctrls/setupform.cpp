#include "setupform.h"

#include "boardimage.h"
#include "boardviewzoom.h"
#include "helpform.h"
#include "setupsupporter.h"
#include "techform.h"

#include <QLabel>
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
    // Before the first paint, so that the board's first looks are shaded at the zoom the user
    // chose last time.
    if (!m_viewZoom) {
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
