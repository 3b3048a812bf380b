/*
 * Composes the technical-support text from two translated paragraphs joined by a blank line
 * written with CRLF line ends.
 */
#include "techtext.h"

#include <QCoreApplication>

QString techSupportText(const QString &companyName, const QString &callHow)
{
    // One arg() for all: a name or phrase that holds "%2" stays as it is.
    const QString first = QCoreApplication::translate(
        "TechSupportText",
        "There are several ways to get technical support. First and fastest is to skim the relevant sections of "
        "the manual. However, some questions require personal assistance, and %1 stands ready to provide that help. "
        "You can call us %2 for any of your product questions.");
    const QString second = QCoreApplication::translate(
        "TechSupportText",
        "In order to provide the best and fastest support possible, we ask that you be at your computer when you "
        "call, and have the %1 product manual and Software Master CD at hand.");
    // companyName fills %1 in both paragraphs, and callHow fills %2 in the first only; the second
    // paragraph has no %2.
    return first.arg(companyName, callHow) + QLatin1String("\r\n\r\n") + second.arg(companyName);
}
