#pragma once

#include "designer/designselection.h"
#include "designer/geometrycommand.h"
#include "toolkit/layout/layoutpictures.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUndoStack>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace tk {
class LayoutMainWindow;
}

// One stored layout open in the designer: its main form read for designing, the file it came
// from, the selection and the undo steps. Every edit goes through here and is one undo step.
//
// The form is read into the kit's own form class standing in for the layout's (the layout's
// class name is kept for writing), in design mode: its components behave as they do while
// being designed, its events hold only their handlers' names, and nothing of the form's own
// code runs, so no supporter starts, no timer runs and nothing opens a popup.
class DesignDocument : public QObject
{
    Q_OBJECT

public:
    // Reads the layout at path. A layout that cannot be read raises tk::ToolkitError with the
    // reader's text (file, component, property), and nothing is made.
    static std::unique_ptr<DesignDocument> open(const QString &path);
    ~DesignDocument() override;

    tk::LayoutMainWindow *form() const;
    const QString &filePath() const { return m_path; }
    // The class the layout names for its form.
    QString layoutClass() const;
    QUndoStack *undoStack() { return &m_undo; }
    DesignSelection *selection() { return &m_selection; }
    bool isModified() const { return !m_undo.isClean(); }
    // Where components off the form (removed, or added and undone) wait for an undo or redo.
    QObject *keeping() const { return m_keeping.get(); }

    // The layout text a save writes now: the text the layout was read from or last saved as,
    // changed only where the form changed.
    QByteArray layoutText(tk::PictureStorage pictures = tk::PictureStorage::FileWhereNamed) const;
    // Writes the layout to path through a temporary file that then replaces it, so a failed
    // save leaves the file as it was. A picture named by a file is written beside the layout
    // when that folder has no file of its name; where the folder has a different file of that
    // name, the picture's data goes inline. Raises tk::ToolkitError when the file cannot be
    // written. Afterwards the document is path, and unmodified.
    void saveAs(const QString &path);
    void save() { saveAs(m_path); }

    // The edits. Each is made through the component's own setter, so its design-time messages
    // appear and it refuses or rounds as it does, and becomes one undo step holding everything
    // the setter changed; nothing changed makes no step.
    void setProperty(QObject *component, const QByteArray &property, const QVariant &value);
    // Loads the picture file (raises tk::GraphicError when it cannot be decoded) and gives its
    // contents to the component's picture property.
    void setPicture(QObject *component, const QByteArray &property, const QString &file);
    // Renames a component; the reason when the name cannot be its, else empty.
    QString rename(QObject *component, const QString &name);
    // Controls that were moved or sized already; see GeometryCommand for gesture.
    void moved(const QList<BoundsChange> &changes, int gesture, const QString &text);
    // Puts a new component (of a registered class, named) on the form under parent.
    void add(QObject *component, QObject *parent, const QString &text);
    // Of components, those that can be removed: controls, not the form or its menu bar, and
    // none inside another one given.
    QList<QObject *> removable(const QList<QObject *> &components) const;
    void remove(const QList<QObject *> &components);

    // A control the layout keeps hidden (such as an info panel, which hides itself once it is
    // painted while designed) can be shown on the form while it is edited. That is a view: the
    // layout still has it hidden, and it is hidden while the layout is written.
    bool isShownForEditing(const QObject *control) const;
    void setShownForEditing(QWidget *control, bool shown);
    void forgetShownForEditing(const QObject *component);

    // Told by the commands: values changed; structural when components came, went or were
    // renamed, or a change may regroup them.
    void notifyEdited(bool structural = false);

signals:
    void edited(bool structural);
    void filePathChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DesignDocument(QString path, QByteArray text);
    void keepPictureFilesIn(const QString &directory);
    void settle(QObject *component);
    void watchFirstPaints();
    void keepVisibleAfterFirstPaint(QWidget *control);
    template<class Action>
    auto withShownControlsHidden(Action action) const;

    QString m_path;
    QByteArray m_baseText;
    std::unique_ptr<QWidget> m_keeping;
    QPointer<tk::LayoutMainWindow> m_form;
    DesignSelection m_selection;
    QUndoStack m_undo;
    QList<QPointer<QWidget>> m_shown;
    // Controls the layout keeps visible, watched until their first paint: one that hides itself
    // then, as an info panel does while designed, is shown again, so the layout keeps it visible.
    QList<QPointer<QWidget>> m_keptVisible;
    mutable bool m_writing = false;
};
