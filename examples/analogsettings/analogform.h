#pragma once

#include "setupform.h"
#include "setupprogram.h"

// The NVA-1616 Setup window. Its layout holds the card photograph with the highlights, their
// info panels, the menus and the supporter; the kit's form handles start-up and the menus, so
// all that is left here is the line the supporter shows for each installed card.
class TAnalogForm : public TSetupForm
{
    Q_OBJECT

public:
    explicit TAnalogForm(QWidget *parent = nullptr);

public slots:
    // The supporter's OnGetCardString: the line that stands for one installed card.
    QString SetSupGetCardString(QObject *sender, qint32 cardIndex);
};

// The AnalogSettings program: this form from its bundled layout, with its icon.
SetupProgram analogSettingsProgram();
