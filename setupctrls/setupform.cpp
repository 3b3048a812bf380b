#include "setupform.h"

#include "setupsupporter.h"

namespace {

void showNonModal(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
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
    if (TSetupSupporter *support = supporter())
        support->StartUp();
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
