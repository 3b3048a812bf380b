#include "techtext.h"

QString techSupportText(const QString &companyName, const QString &callHow)
{
    return QLatin1String("There are several ways to get technical support. First and fastest is to skim the "
                         "relevant sections of the manual. However, some questions require personal "
                         "assistance, and ")
        + companyName
        + QLatin1String(" stands ready to provide that help. You can call us ") + callHow
        + QLatin1String(" for any of your product questions.\r\n\r\nIn order to provide the best and "
                        "fastest support possible, we ask that you be at your computer when you call, and "
                        "have the ")
        + companyName + QLatin1String(" product manual and Software Master CD at hand.");
}
