#include "template.h"

#include "boardhighlight.h"
#include "boardimage.h"
#include "classregistry.h"
#include "componentnames.h"
#include "layoutreader.h"
#include "mainmenu.h"
#include "menuitem.h"
#include "radiopanel.h"
#include "helpform.h"
#include "setupsupporter.h"
#include "techform.h"

#include <memory>

static void initSettingsResources()
{
    Q_INIT_RESOURCE(settings);
}

QPointer<TMainForm> MainForm;

namespace {

template<class T>
void bind(QPointer<T> &field, const QObject *form, const char *name)
{
    field = qobject_cast<T *>(tk::findComponent(form, QString::fromLatin1(name)));
}

void showNonModal(tk::KitForm *window)
{
    if (window)
        window->showNonModal();
}

} // namespace

TMainForm::TMainForm(QWidget *parent)
    : tk::LayoutMainWindow(parent)
{
}

TMainForm *TMainForm::create(const QString &layoutPath)
{
    // The layout, photograph and icon are bundled in this static library's resources.
    initSettingsResources();
    auto form = std::make_unique<TMainForm>();
    tk::LayoutReader::readFile(form.get(), layoutPath);
    return form.release();
}

void TMainForm::loaded()
{
    bind(BoardImage1, this, "BoardImage1");
    bind(HeaderHighlight1, this, "HeaderHighlight1");
    bind(HeaderHighlight2, this, "HeaderHighlight2");
    bind(HeaderHighlight3, this, "HeaderHighlight3");
    bind(infoPanel, this, "infoPanel");
    bind(MainMenu1, this, "MainMenu1");
    bind(File1, this, "File1");
    bind(Exit2, this, "Exit2");
    bind(Help1, this, "Help1");
    bind(Howtousethisprogram1, this, "Howtousethisprogram1");
    bind(TechnicalSupport1, this, "TechnicalSupport1");
    bind(SetSup, this, "SetSup");
}

void TMainForm::FormActivate(QObject *)
{
    if (SetSup) {
        try {
            SetSup->StartUp();
        } catch (...) {
            // The handler stays, so the next activation retries. Closing the error report
            // activates this window again at once: a start-up that keeps failing is reported
            // the first time only, not in a loop of boxes.
            if (m_startUpFailureReported)
                return;
            m_startUpFailureReported = true;
            throw;
        }
    }
    // Only the first activation starts the supporter.
    setOnActivate(tk::NotifyEvent());
}

void TMainForm::Exit2Click(QObject *)
{
    close();
}

void TMainForm::Howtousethisprogram1Click(QObject *)
{
    if (SetSup)
        showNonModal(SetSup->helpForm());
}

void TMainForm::TechnicalSupport1Click(QObject *)
{
    if (SetSup)
        showNonModal(SetSup->techForm());
}

void registerMainFormClass()
{
    tk::ClassRegistry::registerClass<TMainForm>();
}
