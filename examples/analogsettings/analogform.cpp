#include "analogform.h"

TAnalogForm::TAnalogForm(QWidget *parent)
    : TSetupForm(parent)
{
}

QString TAnalogForm::SetSupGetCardString(QObject *, qint32 cardIndex)
{
    return QStringLiteral("NVA-1616 #%1").arg(cardIndex + 1);
}

SetupProgram analogSettingsProgram()
{
    return SetupProgram::forForm<TAnalogForm>(QStringLiteral("AnalogSettings"), QStringLiteral(":/analogform.json"),
                                              QStringLiteral(":/analogicon.ico"));
}
