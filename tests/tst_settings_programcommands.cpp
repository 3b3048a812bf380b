// What the kit adds to a card program's main window beside its layout's menus: the About box in
// the Help menu, F1 for the help window and Ctrl+Q to end the program, through the mouse, the
// keyboard and a screen reader, on the Settings program's own main window.
#include "programs/settings/settingsprogram.h"
#include "programs/settings/template.h"
#include "setupctrls/aboutbox.h"
#include "setupctrls/helpform.h"
#include "setupctrls/programcommandline.h"
#include "setupctrls/setupsupporter.h"
#include "setupctrls/techform.h"
#include "toolkit/application.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

struct ShownProgram
{
    std::unique_ptr<TMainForm> form;

    ShownProgram()
    {
        std::unique_ptr<tk::LayoutMainWindow> created = settingsProgram().createMainForm();
        form.reset(qobject_cast<TMainForm *>(created.release()));
        tk::Application::setMainForm(form.get());
        // The start-up comes when a case asks for it, not with whichever activation is first.
        form->setOnActivate({});
        form->show();
        form->activateWindow();
    }
    ~ShownProgram() { tk::Application::setMainForm(nullptr); }

    bool active() const { return QApplication::activeWindow() == form.get(); }
    QMenu *helpMenu() const { return form->Help1->menu(); }
    QAction *about() const { return form->aboutAction(); }
    // The start-up the first activation runs, once the help window it opens by itself is
    // there, hidden again.
    bool startUp()
    {
        form->SetSup->StartUp();
        THelpForm *help = form->SetSup->helpForm();
        if (!QTest::qWaitFor([&] { return help->isVisible() && !form->SetSup->helpPending(); }))
            return false;
        help->hide();
        return true;
    }
};

// The names of the parent's descendants of that role, depth first, as a screen reader walks.
QStringList childNames(QAccessibleInterface *parent, QAccessible::Role role)
{
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        if (!child)
            continue;
        if (child->role() == role)
            names << child->text(QAccessible::Name);
        names << childNames(child, role);
    }
    return names;
}

} // namespace

class TestSettingsProgramCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { settingsProgram().registerClasses(); }
    void aboutStandsLastInTheHelpMenu();
    void aboutByMouseTellsTheProgram();
    void aboutByKeyboard();
    void aboutByScreenReader();
    void f1ShowsTheHelpWindowFromAnyWindow();
    void ctrlQClosesTheProgramFromAnyWindow();
};

// The layout's Help menu keeps its two items as they are; About comes after them.
void TestSettingsProgramCommands::aboutStandsLastInTheHelpMenu()
{
    ShownProgram p;
    QCOMPARE(p.form->Help1->count(), 2);
    QCOMPARE(p.form->Help1->item(0)->caption(), QStringLiteral("H&ow to use this program"));
    QCOMPARE(p.form->Help1->item(1)->caption(), QStringLiteral("&Technical Support"));
    const QList<QAction *> actions = p.helpMenu()->actions();
    QCOMPARE(actions.constLast(), p.about());
    QCOMPARE(p.about()->text(), QStringLiteral("&About Settings"));
    QCOMPARE(p.form->MainMenu1->count(), 2);
    QCOMPARE(p.form->findChildren<QMenu *>(QStringLiteral("HelpMenu")).size(), 0);
}

void TestSettingsProgramCommands::aboutByMouseTellsTheProgram()
{
    ShownProgram p;
    QTRY_VERIFY(p.active());
    QMenuBar *bar = p.form->MainMenu1;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(p.form->Help1).center());
    QTRY_VERIFY(p.helpMenu()->isVisible());
    QTest::mouseClick(p.helpMenu(), Qt::LeftButton, {}, p.helpMenu()->actionGeometry(p.about()).center());
    QTRY_VERIFY(p.form->aboutBox() && p.form->aboutBox()->isVisible());

    TAboutBox *box = p.form->aboutBox();
    QVERIFY(box->isModal());
    QCOMPARE(box->windowTitle(), QStringLiteral("About Settings"));
    const QString version = ProgramCommandLine::projectVersion();
    QVERIFY(!version.isEmpty());
    QCOMPARE(box->lines(), (QStringList{QStringLiteral("Settings"), QStringLiteral("Version ") + version,
                                        settingsDescription(), QStringLiteral("Copyright © the Settings developers"),
                                        QStringLiteral("Released under the MIT licence."),
                                        QStringLiteral("Uses Qt %1.").arg(QString::fromLatin1(qVersion()))}));

    // Its Close button closes it; a second About shows the same box again.
    auto *close = box->findChild<QPushButton *>();
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!box->isVisible());
    p.about()->trigger();
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(p.form->findChildren<TAboutBox *>().size(), 1);
}

// Alt+H opens the Help menu, A chooses About, and Escape closes the box again.
void TestSettingsProgramCommands::aboutByKeyboard()
{
    ShownProgram p;
    QTRY_VERIFY(p.active());
    QTest::keyClick(p.form.get(), Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(p.helpMenu()->isVisible());
    QTest::keyClick(p.helpMenu(), Qt::Key_A);
    QTRY_VERIFY(p.form->aboutBox() && p.form->aboutBox()->isVisible());
    TAboutBox *box = p.form->aboutBox();
    QTRY_COMPARE(QApplication::activeWindow(), box);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!box->isVisible());
}

// A screen reader finds About among the Help menu's items, presses it, and reads the box: a
// dialog named after the program whose description holds everything it says, and its button.
void TestSettingsProgramCommands::aboutByScreenReader()
{
    ShownProgram p;
    QTRY_VERIFY(p.active());
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(p.helpMenu());
    QVERIFY(menu);
    QCOMPARE(childNames(menu, QAccessible::MenuItem),
             (QStringList{QStringLiteral("How to use this program"), QStringLiteral("Technical Support"),
                          QStringLiteral("About Settings")}));
    QAccessibleInterface *item = menu->child(menu->childCount() - 1);
    QVERIFY(item && item->actionInterface());
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(p.form->aboutBox() && p.form->aboutBox()->isVisible());

    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(p.form->aboutBox());
    QCOMPARE(box->role(), QAccessible::Dialog);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("About Settings"));
    const QString description = box->text(QAccessible::Description);
    for (const QString &line : p.form->aboutBox()->lines())
        QVERIFY2(description.contains(line), qPrintable(line));
    QVERIFY(childNames(box, QAccessible::StaticText).contains(QStringLiteral("Version ") + ProgramCommandLine::projectVersion()));
    QCOMPARE(childNames(box, QAccessible::PushButton), QStringList{QStringLiteral("Close")});
}

void TestSettingsProgramCommands::f1ShowsTheHelpWindowFromAnyWindow()
{
    ShownProgram p;
    QTRY_VERIFY(p.active());
    // Before the start-up there is no help window yet: nothing happens.
    QTest::keyClick(p.form.get(), Qt::Key_F1);
    QVERIFY(p.startUp());
    THelpForm *help = p.form->SetSup->helpForm();
    QTest::keyClick(p.form.get(), Qt::Key_F1);
    QTRY_VERIFY(help->isVisible());

    // From the technical-support window, a window of its own.
    help->hide();
    TTechForm *tech = p.form->SetSup->techForm();
    tech->showNonModal();
    QTRY_COMPARE(QApplication::activeWindow(), tech);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QTRY_VERIFY(help->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), help);
}

// Ctrl+Q goes where File > Exit goes: the main window closes, which ends the program, also when
// another of the program's windows has the keyboard.
void TestSettingsProgramCommands::ctrlQClosesTheProgramFromAnyWindow()
{
    ShownProgram p;
    QTRY_VERIFY(p.active());
    QVERIFY(p.startUp());
    THelpForm *help = p.form->SetSup->helpForm();
    help->showNonModal();
    QTRY_COMPARE(QApplication::activeWindow(), help);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!p.form->isVisible());
}

QTEST_MAIN(TestSettingsProgramCommands)
#include "tst_settings_programcommands.moc"
