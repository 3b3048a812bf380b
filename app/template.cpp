/*
 * Loads the bundled resources for TMainForm, builds the form and fills it from a layout file.
 * loaded then looks up each named child into its QPointer field. The menu click handlers forward
 * to ExitClick, HowToUseClick and TechnicalSupportClick, and registerMainFormClass makes TMainForm
 * known to the class registry.
 */
#include "template.h"

#include "boardhighlight.h"
#include "boardimage.h"
#include "classregistry.h"
#include "componentnames.h"
#include "layoutreader.h"
#include "mainmenu.h"
#include "menuitem.h"
#include "radiopanel.h"
#include "setupsupporter.h"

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
    // qobject_cast gives null for a null pointer or an object of another type, so such a field
    // stays null.
    field = qobject_cast<T *>(tk::findComponent(form, QString::fromLatin1(name)));
}

} // namespace

TMainForm::TMainForm(QWidget *parent)
    : TSetupForm(parent)
{
}

TMainForm *TMainForm::create(const QString &layoutPath)
{
    // The layout, photograph and icon are bundled in this static library's resources.
    initSettingsResources();
    auto form = std::make_unique<TMainForm>();
    tk::LayoutReader::readFile(form.get(), layoutPath);
    // The unique_ptr frees the form if readFile throws, and release hands ownership to the caller.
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

void TMainForm::Exit2Click(QObject *sender)
{
    ExitClick(sender);
}

void TMainForm::Howtousethisprogram1Click(QObject *sender)
{
    HowToUseClick(sender);
}

void TMainForm::TechnicalSupport1Click(QObject *sender)
{
    TechnicalSupportClick(sender);
}

void registerMainFormClass()
{
    tk::ClassRegistry::registerClass<TMainForm>();
}
