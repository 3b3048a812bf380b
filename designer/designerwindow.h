#pragma once

#include "setupctrls/highlighttype.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>

#include <memory>
#include <optional>

class CardProgramMaker;
class ComponentTree;
class DesignDocument;
class DesignSurface;
class FormRunner;
class PropertyEditor;
class QAction;
class QMenu;
class QMessageBox;
class QScrollArea;

// Setup Designer's window: the form being designed on its desk in the middle, the component
// tree on the left, the property editor on the right, and the menus: File (new card program,
// open, open recent, save, save as, close), Edit (undo, redo, delete), Component (add highlights, a linked
// highlight, an info panel; show a hidden control while editing), Form (run, choose the program
// that runs the form) and View (move the keyboard focus between the three panes).
class DesignerWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit DesignerWindow(QWidget *parent = nullptr);
    ~DesignerWindow() override;

    // Opens the layout in place of the one open, asking first to save unsaved changes. A
    // layout that cannot be read is shown in an error box with the reader's text, and the
    // layout open before stays. False when nothing was opened.
    bool openLayout(const QString &path);
    // Saves the open layout; false when it was not saved (the error was shown).
    bool save();
    bool saveAs(const QString &path);
    // Closes the open layout, asking first; false when the user kept it.
    bool closeLayout();

    DesignDocument *document() const { return m_document.get(); }
    DesignSurface *surface() const { return m_surface; }
    ComponentTree *componentTree() const { return m_tree; }
    PropertyEditor *propertyEditor() const { return m_properties; }
    FormRunner *runner() const { return m_runner; }

    // The edits of the Component menu. The highlights go at the given point of their board,
    // else its centre.
    void addHighlight(THighlightType kind, std::optional<QPoint> at = std::nullopt);
    void addLinkedHighlight(std::optional<QPoint> at = std::nullopt);
    void addInfoPanel(const QStringList &lines);
    // Form > Run: the program's own executable with the edited layout when the designer knows
    // it (ProgramExecutable), else the form in the designer with its registered class or the
    // kit's form class. The status bar says which.
    void runForm();
    // Form > Choose Program: the executable that runs this layout from now on (empty forgets).
    void setProgramExecutable(const QString &executable);
    // File > New Card Program, once its dialog is answered: makes the program with the kit's
    // template in folder, opens its layout and shows what was made and how to build and start
    // it in a window that stays until closed.
    void makeCardProgram(const QString &folder, const QString &name, const QString &photo);
    CardProgramMaker *cardProgramMaker() const { return m_maker; }
    QMessageBox *cardProgramReport() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void setDocument(std::unique_ptr<DesignDocument> document);
    void releaseDocument();
    bool maybeSave();
    void updateTitle();
    void updateActions();
    void rebuildRecentMenu();
    void chooseAndOpen();
    void chooseAndSaveAs();
    void askForInfoPanel();
    void askForCardProgram();
    void chooseProgramExecutable();
    void cardProgramMade(bool ok, const QString &layout, const QString &output);
    void showFormMenu(QObject *component, const QPoint &globalPosition);
    QWidget *boardFor(QObject *component) const;
    void showError(const QString &text);

    std::unique_ptr<DesignDocument> m_document;
    DesignSurface *m_surface;
    QScrollArea *m_scroll;
    ComponentTree *m_tree;
    PropertyEditor *m_properties;
    FormRunner *m_runner;
    CardProgramMaker *m_maker;
    QMenu *m_recentMenu = nullptr;
    QAction *m_save = nullptr;
    QAction *m_saveAs = nullptr;
    QAction *m_close = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_run = nullptr;
    QAction *m_chooseProgram = nullptr;
    QPointer<QMessageBox> m_cardProgramReport;
    QAction *m_showWhileEditing = nullptr;
    QList<QAction *> m_needDocument;
    QAction *m_addLinked = nullptr;
};
