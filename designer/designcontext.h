#pragma once

class DesignSelection;
class DesignViewState;
class QObject;

// What an undo step may know of the document it changes: the form, where components off the
// form wait, the selection, the view state (controls shown for editing or kept visible), and
// whom to tell that the document changed. The commands see nothing else of the document, and
// the document is the only one that makes them.
class DesignContext
{
public:
    // What a change touched: values only, or the document's structure (components came, went,
    // were renamed or reordered, or may have regrouped). Every view of the document follows
    // either; a structural one may need a view to rebuild itself.
    enum class Change { Values, Structure };

    virtual QObject *form() const = 0;
    virtual QObject *keeping() const = 0;
    virtual DesignSelection *selection() = 0;
    virtual DesignViewState *viewState() = 0;
    virtual void changed(Change change) = 0;

protected:
    ~DesignContext() = default;
};
