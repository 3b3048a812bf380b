#pragma once

#include "designer/designcommand.h"

#include <QPointer>

// A component's new name, checked and given before the step is made.
class RenameCommand : public DesignCommand
{
public:
    RenameCommand(DesignContext *context, QObject *component, const QString &before);

protected:
    void undoEdit() override;
    void redoEdit() override;
    DesignContext::Change change() const override { return DesignContext::Change::Structure; }

private:
    QPointer<QObject> m_component;
    QString m_before;
    QString m_after;
};
