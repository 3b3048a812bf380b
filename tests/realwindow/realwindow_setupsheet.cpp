// Settings' setup sheet as a user makes one, in a real window on a virtual display with a window
// manager: File > Export Setup Sheet... and File > Print Preview... chosen with the keyboard,
// the file named in the export dialog with the keys, and the PDF read back. The dialogs run
// their own modal loops, so what works in them is armed before the key that opens them and runs
// inside those loops.

#include "programs/settings/settingsprogram.h"
#include "programs/settings/template.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/helpform.h"
#include "setupctrls/setupsheetcommands.h"
#include "setupctrls/setupsupporter.h"
#include "tests/testsupport/realpointer.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/application.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

QString pdfText(const QString &pdf)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(Patience) || reader.exitCode() != 0)
        return QString();
    return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
}

} // namespace

class TestRealWindowSetupSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void exportWithTheKeyboard();
    void previewWithTheKeyboard();

private:
    std::unique_ptr<TMainForm> m_form;
    QTemporaryDir m_folder;
};

void TestRealWindowSetupSheet::initTestCase()
{
    QVERIFY(m_folder.isValid());
    settingsProgram().registerClasses();
    QVERIFY(jumpPointer(QPoint(5, 5)));
    m_form = createMainForm<TMainForm>(settingsProgram());
    tk::Application::setMainForm(m_form.get());
    m_form->showAsDesigned();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get(), Patience));
    TRY_VERIFY(m_form->HeaderHighlight1->isPrepared());
    // The help window opens by itself; its close box puts it away without starting the tour.
    TSetupSupporter *support = m_form->SetSup;
    TRY_VERIFY(support->helpForm() && support->helpForm()->isVisible() && support->helpForm()->isActiveWindow());
    QVERIFY(closeByWindowManager(support->helpForm()));
}

void TestRealWindowSetupSheet::cleanupTestCase()
{
    m_form.reset();
    tk::Application::setMainForm(nullptr);
}

void TestRealWindowSetupSheet::exportWithTheKeyboard()
{
    SetupSheetCommands::setExportFolder(m_folder.path());
    QString openedIn;
    QString offered;
    bool typed = false;
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        openedIn = dialog->directory().absolutePath();
        offered = dialog->nameFilters().join(QLatin1Char(';'));
        saveSnapshot(QStringLiteral("setupsheet-export-dialog"));
        // The name field has the focus and the proposed name: replaced by what is typed.
        typed = pressKeys({QStringLiteral("ctrl+a")})
                && runXdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("keyboard-sheet")})
                && pressKeys({QStringLiteral("Return")});
    });
    QVERIFY(activateWindow(m_form.get()));
    QVERIFY(openMenu(QStringLiteral("alt+f")));
    QVERIFY(pressKeys({QStringLiteral("t")}));
    const QString pdf = m_folder.filePath(QStringLiteral("keyboard-sheet.pdf"));
    TRY_VERIFY(typed && QFile::exists(pdf) && !QApplication::activeModalWidget());
    QCOMPARE(openedIn, m_folder.path());
    QCOMPARE(offered, QStringLiteral("PDF document (*.pdf);PNG image (*.png)"));
    const QString text = pdfText(pdf);
    for (const QString &words : {m_form->SetSup->headerLabel()->text(), QStringLiteral("Options"), QStringLiteral("DIO Headers"),
                                 m_form->infoPanel->lines().constFirst()})
        QVERIFY2(text.contains(words), qPrintable(words + QStringLiteral(" is not in: ") + text));
}

void TestRealWindowSetupSheet::previewWithTheKeyboard()
{
    int pages = 0;
    bool closed = false;
    whenModalShows<QPrintPreviewDialog>([&](QPrintPreviewDialog *dialog) {
        auto *view = dialog->findChild<QPrintPreviewWidget *>();
        QVERIFY(view);
        TRY_VERIFY(view->pageCount() > 0);
        pages = view->pageCount();
        saveSnapshot(QStringLiteral("setupsheet-preview"));
        closed = pressKeys({QStringLiteral("Escape")});
    });
    QVERIFY(activateWindow(m_form.get()));
    QVERIFY(openMenu(QStringLiteral("alt+f")));
    QVERIFY(pressKeys({QStringLiteral("v")}));
    TRY_VERIFY(closed && !QApplication::activeModalWidget());
    QCOMPARE(pages, 1);
    TRY_VERIFY(m_form->isActiveWindow());
}

QTEST_MAIN(TestRealWindowSetupSheet)
#include "realwindow_setupsheet.moc"
