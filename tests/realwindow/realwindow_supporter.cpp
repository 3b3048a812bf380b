// What a user sees first, in a real window on a virtual display with a window manager: the
// title line, the help window that opens by itself, its Start button beginning the tour, and
// the Help menu's two windows. The pointer and the keyboard are the X server's, driven by
// xdotool.

#include "app/settingsprogram.h"
#include "app/template.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/helpform.h"
#include "setupctrls/popupform.h"
#include "setupctrls/setupsupporter.h"
#include "setupctrls/techform.h"
#include "tests/testsupport/realpointer.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/application.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <memory>


class TestRealWindowSupporter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void titleLineAndHelpOpenByThemselves();
    void startHidesHelpAndOpensTheFirstPopupPinned();
    void helpMenuShowsEachWindowOnce();

private:
    void snapshot(const QString &name) const
    {
        QGuiApplication::primaryScreen()->grabWindow(0).save(name + QStringLiteral(".png"));
    }

    std::unique_ptr<TMainForm> m_form;
};

void TestRealWindowSupporter::initTestCase()
{
    settingsProgram().registerClasses();
    m_form = createMainForm<TMainForm>(settingsProgram());
    tk::Application::setMainForm(m_form.get());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
    m_form->showAsDesigned();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestRealWindowSupporter::cleanupTestCase()
{
    m_form.reset();
    tk::Application::setMainForm(nullptr);
}

void TestRealWindowSupporter::titleLineAndHelpOpenByThemselves()
{
    QTRY_VERIFY(m_form->SetSup->helpForm());
    QLabel *title = m_form->SetSup->headerLabel();
    QCOMPARE(title->text(), QStringLiteral("NVD-3072 Series Settings Program"));
    QTRY_VERIFY(title->isVisible());
    QCOMPARE(title->mapTo(m_form.get(), QPoint(0, 0)).y(), m_form->centralWidget()->y());

    THelpForm *help = m_form->SetSup->helpForm();
    QTRY_VERIFY_WITH_TIMEOUT(help->isVisible(), 5000);
    QTRY_VERIFY(help->isActiveWindow());
    QCOMPARE(help->focusWidget(), help->StartButton);
    // Centred on the main window (give or take the frame the window manager adds).
    const QPoint offset = help->frameGeometry().center() - m_form->frameGeometry().center();
    QVERIFY2(qAbs(offset.x()) <= 4 && qAbs(offset.y()) <= 12,
             qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
    QVERIFY(help->HelpRich->toPlainText().contains(QStringLiteral("Settings Program")));
    snapshot(QStringLiteral("realwindow-help"));
}

void TestRealWindowSupporter::startHidesHelpAndOpensTheFirstPopupPinned()
{
    THelpForm *help = m_form->SetSup->helpForm();
    clickAt(centreOf(help->StartButton));
    QTRY_VERIFY(help->isHidden());
    TBoardHighlight *first = m_form->HeaderHighlight1;
    QTRY_VERIFY(first->popupForm() && first->popupForm()->isVisible());
    QVERIFY(first->isPinned());
    TMenuItem *options = m_form->MainMenu1->item(1);
    QVERIFY(options->item(0)->isMarked());
    snapshot(QStringLiteral("realwindow-tour"));
    // Done ends the tour's popup.
    clickAt(centreOf(first->popupForm()->doneButton()));
    QTRY_VERIFY(!first->popupForm()->isVisible());
}

void TestRealWindowSupporter::helpMenuShowsEachWindowOnce()
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("300")});
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_form->winId())});
    QTRY_VERIFY(m_form->isActiveWindow());

    for (int round = 0; round < 2; ++round) {
        xdotool({QStringLiteral("key"), QStringLiteral("alt+h")});
        xdotool({QStringLiteral("key"), QStringLiteral("t")});
        TTechForm *tech = m_form->SetSup->techForm();
        QTRY_VERIFY(tech->isVisible());
    }
    TTechForm *tech = m_form->SetSup->techForm();
    QCOMPARE(m_form->findChildren<TTechForm *>().size(), 1);
    QVERIFY(tech->TechMemo->toPlainText().contains(QStringLiteral("\n\nIn order to provide")));
    snapshot(QStringLiteral("realwindow-support"));

    // The help window comes back where it was left, and Escape hides it.
    THelpForm *help = m_form->SetSup->helpForm();
    QRect placed;
    for (int round = 0; round < 2; ++round) {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_form->winId())});
        xdotool({QStringLiteral("key"), QStringLiteral("alt+h")});
        xdotool({QStringLiteral("key"), QStringLiteral("o")});
        QTRY_VERIFY(help->isVisible());
        QTRY_VERIFY(help->isActiveWindow());
        if (round == 0)
            placed = help->frameGeometry();
        else
            QCOMPARE(help->frameGeometry(), placed);
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY(help->isHidden());
    }
    QCOMPARE(m_form->findChildren<THelpForm *>().size(), 1);

    QTRY_VERIFY(tech->isVisible());
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(tech->winId())});
    QTRY_VERIFY(tech->isActiveWindow());
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QTRY_VERIFY(tech->isHidden());
}

QTEST_MAIN(TestRealWindowSupporter)
#include "realwindow_supporter.moc"
