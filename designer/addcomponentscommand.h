#pragma once

#include "designer/componentplaces.h"
#include "designer/designcommand.h"

// Components put on the form (added, pasted, duplicated), already in their places. Undo takes
// them off into the document's keeping, so that redo brings back the same components.
class AddComponentsCommand : public DesignCommand
{
public:
    AddComponentsCommand(DesignContext *context, const QList<QObject *> &components, const QString &text);
    ~AddComponentsCommand() override;

protected:
    void undoEdit() override;
    void redoEdit() override;
    DesignContext::Change change() const override { return DesignContext::Change::Structure; }

private:
    QList<componentplaces::Place> m_places;
};
