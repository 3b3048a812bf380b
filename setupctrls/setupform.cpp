#include "setupform.h"

#include "helpform.h"
#include "setupsupporter.h"
#include "techform.h"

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
    if (TSetupSupporter *support = supporter()) {
        try {
            support->StartUp();
        } catch (...) {
            // The handler stays, so the next activation retries. Closing the error report
            // activates this window again at once: a start-up that keeps failing is reported
            // the first time only, not in an endless row of boxes.
            if (m_startUpFailureReported)
                return;
            m_startUpFailureReported = true;
            throw;
        }
    }
    // Only the first activation starts the supporter.
    setOnActivate(tk::NotifyEvent());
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
