#pragma once

#include "setupctrls/highlighttype.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>

#include <memory>
#include <optional>

class CardProgramMaker;
class ComponentPalette;
class ComponentTree;
class DesignDocument;
class DesignSurface;
class FormRunner;
class PropertyEditor;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMessageBox;
class QScrollArea;
class QToolButton;
class QUndoView;

// Setup Designer's window: the form being designed on its desk in the middle; the component
// tree and the palette on the left; the property editor (with its filter and reset button) and
// the undo history on the right; and the menus: File (new card program, open, open recent,
// save, save as, close), Edit (undo, redo, cut, copy, paste, duplicate, delete, select all),
// Component (add highlights, a linked highlight, an info panel; show a hidden control while
// editing), Arrange (front and back, align, same size), Form (run, choose the program that runs
// the form) and View (the panes, the zoom of the desk, the docks).
class DesignerWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit DesignerWindow(QWidget *parent = nullptr);
    ~DesignerWindow() override;

    // Opens the layout in place of the one open, asking first to save unsaved changes. A
    // layout that cannot be read is shown in an error box with the reader's text, and the
    // layout open before stays; one whose pictures cannot be read opens with them empty, and a
    // box says so. False when nothing was opened.
    bool openLayout(const QString &path);
    // Saves the open layout; false when it was not saved (the error was shown).
    bool save();
    // Saves under another name. When the folder holds other files of the pictures' names, the
    // user is asked first, as their data then goes inside the layout; false when not saved.
    bool saveAs(const QString &path);
    // Closes the open layout, asking first; false when the user kept it.
    bool closeLayout();

    DesignDocument *document() const { return m_document.get(); }
    DesignSurface *surface() const { return m_surface; }
    ComponentTree *componentTree() const { return m_tree; }
    PropertyEditor *propertyEditor() const { return m_properties; }
    ComponentPalette *componentPalette() const { return m_palette; }
    QUndoView *undoHistory() const { return m_history; }
    QLineEdit *propertyFilter() const { return m_propertyFilter; }
    FormRunner *runner() const { return m_runner; }
    QMenu *recentMenu() const { return m_recentMenu; }

    // The edits of the Component menu. The highlights go at the given point of their board,
    // else at the first free place on it.
    void addHighlight(THighlightType kind, std::optional<QPoint> at = std::nullopt);
    void addLinkedHighlight(std::optional<QPoint> at = std::nullopt);
    void addInfoPanel(const QStringList &lines);
    // A component of a palette entry: at the point of the control under it (highlights on a
    // board, menu items in the selected menu, the rest on the form), else at a free place. A
    // main menu becomes the form's menu bar, refused where the form has one.
    void addFromPalette(const QString &className, int kind, QWidget *container = nullptr,
                        std::optional<QPoint> at = std::nullopt);

    // The Edit menu's clipboard commands on the selection. Cut removes only what Copy put on
    // the clipboard; copy() says whether it did.
    void cut();
    bool copy();
    void paste();
    void duplicate();
    void selectAll();
    // Arrange: the selected controls aligned with, or sized as, the one selected last.
    enum class Alignment { Left, Right, Top, Bottom, Width, Height, Size };
    void align(Alignment alignment);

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
    void addMainMenu();
    // Whether the form's handlers let it run; says why not, or asks, in a box.
    bool handlersAllowRun(const QString &executable);
    // Scrolls the desk so that a control just added shows whole, as far as the view allows.
    void scrollToSee(QWidget *control);
    void buildMenus();
    void buildDocks();
    void setDocument(std::unique_ptr<DesignDocument> document);
    void releaseDocument();
    bool maybeSave();
    void updateTitle();
    void updateActions();
    void updateZoom(double zoom);
    void rebuildRecentMenu();
    void chooseAndOpen();
    void chooseAndSaveAs();
    void askForInfoPanel();
    void askForCardProgram();
    void chooseProgramExecutable();
    void cardProgramMade(bool ok, const QString &layout, const QString &output);
    void showFormMenu(QObject *component, const QPoint &globalPosition);
    void dropFromPalette(const QByteArray &entry, const QPoint &shown);
    void pasteData(const QByteArray &data, const QPoint &offset);
    // The components as clipboard data; none, once the reason is shown, where they cannot be
    // written.
    std::optional<QByteArray> copyData(const QList<QObject *> &components);
    QWidget *boardFor(QObject *component) const;
    void showError(const QString &text);

    std::unique_ptr<DesignDocument> m_document;
    DesignSurface *m_surface;
    QScrollArea *m_scroll;
    ComponentTree *m_tree;
    PropertyEditor *m_properties;
    ComponentPalette *m_palette;
    QUndoView *m_history;
    QLineEdit *m_propertyFilter = nullptr;
    QToolButton *m_resetProperty = nullptr;
    QLabel *m_zoomLabel = nullptr;
    FormRunner *m_runner;
    CardProgramMaker *m_maker;
    QMenu *m_recentMenu = nullptr;
    QAction *m_save = nullptr;
    QAction *m_saveAs = nullptr;
    QAction *m_close = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_duplicate = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_selectAll = nullptr;
    QAction *m_run = nullptr;
    QAction *m_chooseProgram = nullptr;
    QPointer<QMessageBox> m_cardProgramReport;
    QAction *m_showWhileEditing = nullptr;
    QAction *m_zoomIn = nullptr;
    QAction *m_zoomOut = nullptr;
    QAction *m_actualSize = nullptr;
    QList<QAction *> m_needDocument;
    QList<QAction *> m_needSeveral;
    QList<QAction *> m_needControls;
    QAction *m_addLinked = nullptr;
};
