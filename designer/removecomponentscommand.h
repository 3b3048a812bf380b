#pragma once

#include "designer/componentplaces.h"
#include "designer/designcommand.h"

// Controls taken off the form, with everything on them, into the document's keeping. The
// references the rest of the form held to them (a board's First, a highlight's RadioPanel) were
// cleared, as the form holds none to a component that is gone; undo puts the controls back in
// their places in the child order and gives the references back.
class RemoveComponentsCommand : public DesignCommand
{
public:
    // What removing components records, taken before they go.
    struct Removal
    {
        QList<componentplaces::Place> places;
        QList<componentplaces::Reference> references;
    };

    // Records the components' places and the references to them, then takes them off.
    static Removal remove(DesignContext *context, const QList<QObject *> &components);

    RemoveComponentsCommand(DesignContext *context, Removal removal, const QString &text);
    ~RemoveComponentsCommand() override;

protected:
    void undoEdit() override;
    void redoEdit() override;
    DesignContext::Change change() const override { return DesignContext::Change::Structure; }

private:
    static void takeOff(DesignContext *context, const Removal &removal);

    Removal m_removal;
};
