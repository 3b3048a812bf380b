#include "setupsupporter.h"

TSetupSupporter::TSetupSupporter(QObject *owner)
    : QObject(owner)
{
}
