#pragma once

#include "designer/designcontext.h"
#include "designer/designselection.h"
#include "designer/designviewstate.h"
#include "designer/geometrycommand.h"
#include "toolkit/layoutmainwindow.h"
#include "toolkit/layout/layoutpictures.h"

#include <QByteArray>
#include <QJsonValue>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUndoStack>
#include <QVariant>
#include <QWidget>

#include <memory>

// One stored layout open in the designer: its main form read for designing, the file it came
// from, the selection, the view state and the undo steps. Every edit goes through here and is
// one undo step; every change, made, undone or redone, is announced by edited().
//
// The form is read into the kit's own form class standing in for the layout's (the layout's
// class name is kept for writing), in design mode: its components behave as they do while
// being designed, its events hold only their handlers' names, and nothing of the form's own
// code runs, so no supporter starts, no timer runs and nothing opens a popup.
class DesignDocument : public QObject, public DesignContext
{
    Q_OBJECT

public:
    // The MIME type of components on the clipboard: layout JSON of the components copied.
    static const QString ClipboardType;

    // Reads the layout at path. A layout that cannot be read raises tk::ToolkitError with the
    // reader's text (file, component, property), and nothing is made. A picture that is missing
    // or cannot be decoded leaves its property empty instead, with a problem() saying so, so
    // that the layout can be repaired; its reference is written back as it was until the user
    // gives the property a picture.
    static std::unique_ptr<DesignDocument> open(const QString &path);
    ~DesignDocument() override;

    tk::LayoutMainWindow *form() const override;
    QObject *keeping() const override { return m_keeping.get(); }
    DesignSelection *selection() override { return &m_selection; }
    DesignViewState *viewState() override { return &m_view; }
    const DesignViewState *viewState() const { return &m_view; }

    const QString &filePath() const { return m_path; }
    // The class the layout names for its form.
    QString layoutClass() const;
    QUndoStack *undoStack() { return &m_undo; }
    bool isModified() const { return !m_undo.isClean(); }
    // What could not be read when the layout was opened (pictures left empty), one text each.
    const QStringList &problems() const { return m_problems; }

    // The layout text a save writes now: the text the layout was read from or last saved as,
    // changed only where the form changed.
    QByteArray layoutText(tk::PictureStorage pictures = tk::PictureStorage::FileWhereNamed) const;
    // The picture files that a save into directory cannot keep as files, because the folder
    // holds a different file of the same name: their data would go inside the layout.
    QStringList picturesEmbeddedIn(const QString &directory) const;
    // Writes the layout to path through a temporary file that then replaces it, so a failed
    // save leaves the file as it was. A picture named by a file is written beside the layout
    // when that folder has no file of its name; where the folder has a different file of that
    // name, the picture's data goes inline. Raises tk::ToolkitError when the file cannot be
    // written. Afterwards the document is path, and unmodified. Returns the pictures that
    // could not be written as files beside it (each with the reason), whose data went inline.
    QStringList saveAs(const QString &path);
    QStringList save() { return saveAs(m_path); }

    // The edits. Each is made through the component's own setter, so its design-time messages
    // appear and it refuses or rounds as it does, and becomes one undo step holding everything
    // the setter changed; nothing changed makes no step.
    void setProperty(QObject *component, const QByteArray &property, const QVariant &value);
    // The same value for several components, as one step.
    void setProperty(const QList<QObject *> &components, const QByteArray &property, const QVariant &value);
    // Gives the property the value a new component of its class starts with (for a picture:
    // none, which also drops a reference the layout had but could not read), as one step.
    void resetProperty(const QList<QObject *> &components, const QByteArray &property);
    // The value a property of component's class starts with; invalid when it has none.
    static QVariant defaultValue(const QObject *component, const QMetaProperty &property);
    // The properties of component that the layout stores: those whose values differ from its
    // class's.
    QSet<QString> storedProperties(const QObject *component) const;
    // Loads the picture file (raises tk::GraphicError when it cannot be decoded) and gives its
    // contents to the components' picture property.
    void setPicture(QObject *component, const QByteArray &property, const QString &file);
    void setPicture(const QList<QObject *> &components, const QByteArray &property, const QString &file);
    // Renames a component; the reason when the name cannot be its, else empty.
    QString rename(QObject *component, const QString &name);
    // Controls that were moved or sized already; a gesture's steps (same non-zero number)
    // are one.
    void moved(const QList<BoundsChange> &changes, int gesture, const QString &text);
    // Puts a new component (of a registered class, named) on the form under parent.
    void add(QObject *component, QObject *parent, const QString &text);
    // Of components, those that can be removed: controls, not the form or its menu bar, and
    // none inside another one given.
    QList<QObject *> removable(const QList<QObject *> &components) const;
    void remove(const QList<QObject *> &components);
    // Moves the controls to the front (drawn over their siblings, last in their walks) or the
    // back, as one step.
    void bringToFront(const QList<QObject *> &components);
    void sendToBack(const QList<QObject *> &components);

    // A group of linked highlights that shares its info panel with another group: given a new
    // info panel of its own, with the lines of the shared one (placed where it covers nothing),
    // or none; either as one step.
    void giveOwnPanel(const QList<QObject *> &members);
    void clearPanel(const QList<QObject *> &members);

    // The components as clipboard data (ClipboardType): each with everything on it and its
    // properties, pictures inline.
    QByteArray copy(const QList<QObject *> &components) const;
    // Puts the components of clipboard data on the form, as one step, and selects them:
    // highlights on board (the form's first board when none is given), the rest on the form.
    // Each gets a fresh name where its own is taken; references to components of the form are
    // kept where they are sound (a highlight joins its title's group and takes the group's
    // panel), cleared where not. offset moves them from where they were copied; where they
    // would cover a control of the same place and size exactly, they move on by a few pixels.
    // Raises tk::ToolkitError for data that holds no components, or a form (the top of a layout,
    // never a component on one). Returns the new components.
    QList<QObject *> paste(const QByteArray &data, QWidget *board = nullptr, QPoint offset = QPoint());

    // A control the layout keeps hidden (such as an info panel, which hides itself once it is
    // painted while designed) can be shown on the form while it is edited. That is a view: the
    // layout still has it hidden, and it is hidden while the layout is written.
    bool isShownForEditing(const QObject *control) const { return m_view.isShownForEditing(control); }
    void setShownForEditing(QWidget *control, bool shown) { m_view.setShownForEditing(control, shown); }

    void changed(Change change) override;

signals:
    // The document changed: a step was made, undone or redone, or the view state changed.
    void edited(bool structural);
    void filePathChanged();

private:
    struct BrokenPicture
    {
        QPointer<QObject> component;
        QString property;
        QJsonValue stored;
        // Whether the reference is still written: a reset clears it, as an undo step.
        std::shared_ptr<bool> kept = std::make_shared<bool>(true);
    };

    DesignDocument(QString path, QByteArray text);
    QByteArray textWithNamesNow() const;
    void assignPanel(const QList<QObject *> &members, QObject *panel, const QString &text);
    void setValues(const QList<QPair<QObject *, QVariant>> &values, const QByteArray &property, const QString &text);
    void rememberNames();
    QStringList keepPictureFilesIn(const QString &directory);
    void settle(QObject *component);
    void reorder(const QList<QObject *> &components, bool toFront);
    QString describe(const QList<QObject *> &components, const QByteArray &property) const;

    QString m_path;
    QByteArray m_baseText;
    std::unique_ptr<QWidget> m_keeping;
    QPointer<tk::LayoutMainWindow> m_form;
    DesignSelection m_selection;
    DesignViewState m_view;
    QUndoStack m_undo;
    // Each component's name in the base text, so that a renamed one keeps its text there.
    QList<QPair<QPointer<QObject>, QString>> m_baseNames;
    QList<BrokenPicture> m_brokenPictures;
    QStringList m_problems;
};
