#include "setupform.h"

#include "setupctrls/helpform.h"
#include "setupctrls/setupsupporter.h"
#include "setupctrls/techform.h"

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
