#pragma once

#include "setupctrls/setupsheet.h"
#include "setupctrls/setupsheetwriter.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;

// The setup sheet's commands in a card program's File menu: Print... (Ctrl+P), Print
// Preview... and Export Setup Sheet..., together above the menu's last entry (Exit), between
// separators, whatever else comes into the menu before or after them. The layout's File menu
// keeps its entries and their places; a window without one gets a File menu of the kit's own.
//
// Export asks for a file in a dialog that offers PDF and PNG and opens in the folder the user
// chose last time, kept in the program's settings.
class SetupSheetCommands : public QObject
{
    Q_OBJECT
public:
    // sheet gives the sheet as the window shows it at the moment a command runs.
    SetupSheetCommands(QMainWindow *window, std::function<SetupSheet()> sheet);
    ~SetupSheetCommands() override;

    QMenu *fileMenu() const { return m_fileMenu; }
    QAction *printAction() const { return m_print; }
    QAction *previewAction() const { return m_preview; }
    QAction *exportAction() const { return m_export; }

    // The commands: the print dialog, the print preview, the export dialog (all modal).
    void print();
    void preview();
    void exportSheet();
    // Writes the sheet to the file; a failure is told in a message box. True when written.
    bool exportTo(const QString &path, SetupSheetWriter::Format format);

    // The folder the export dialog opens in: the one last chosen, else the user's documents.
    static QString exportFolder();
    static void setExportFolder(const QString &folder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void findFileMenu();
    // Puts the commands directly above the File menu's last entry (at its end without one).
    void place();

    QPointer<QMainWindow> m_window;
    std::function<SetupSheet()> m_sheet;
    QPointer<QMenu> m_fileMenu;
    QPointer<QAction> m_exit;
    const QObject *m_watchedMenu = nullptr;
    QList<QAction *> m_actions;
    QAction *m_print = nullptr;
    QAction *m_preview = nullptr;
    QAction *m_export = nullptr;
    bool m_placing = false;
};
