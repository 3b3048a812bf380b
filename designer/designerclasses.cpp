#include "designerclasses.h"

#include "classregistry.h"
#include "graphicformats.h"
#include "setupcontrols.h"
#include "setupform.h"

void registerDesignerClasses()
{
    tk::registerJpegFormat();
    registerSetupControls();
    // Also what a layout's form is compared with when it is written: a fresh kit form.
    tk::ClassRegistry::registerClass<TSetupForm>();
}
