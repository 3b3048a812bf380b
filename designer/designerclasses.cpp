#include "designerclasses.h"

#include "setupctrls/setupcontrols.h"
#include "setupctrls/setupform.h"
#include "toolkit/layout/classregistry.h"
#include "toolkit/graphicformats.h"

void registerDesignerClasses()
{
    tk::registerJpegFormat();
    registerSetupControls();
    // Also what a layout's form is compared with when it is written: a fresh kit form.
    tk::ClassRegistry::registerClass<TSetupForm>();
}
