#include "boardform.h"
#include "classregistry.h"
#include "componentstate.h"
#include "layoutreader.h"
#include "layoutwriter.h"
#include "popupform.h"
#include "testsupport.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTest>

namespace {


// An info panel on a board form, and a highlight whose popup will adopt it.
struct AdoptingBoard
{
    BoardForm form;
    TRadioPanel *panel = form.addPanel(QStringLiteral("infoPanel"), QRect(80, 184, 201, 9),
                                       {QStringLiteral("First line"), QStringLiteral("Second line")});
    TBoardHighlight *highlight = form.addHighlight(QStringLiteral("HeaderHighlight1"), QStringLiteral("&DIO Headers"));

    AdoptingBoard() { highlight->setRadioPanel(panel); }
    TPopupForm *adopt()
    {
        enter(highlight);
        return highlight->popupForm();
    }
};

// A form whose layout binds the panel's change event.
class PanelForm : public QWidget
{
    Q_OBJECT
public:
    explicit PanelForm(QWidget *parent = nullptr) : QWidget(parent) {}
public slots:
    void PanelChanged(QObject *) {}
};

} // namespace

class TestRadioPanel : public QObject
{
    Q_OBJECT

private slots:
    void newPanel();
    void finalAnchorsApplyOnceAdopted();
    void memoKeepsTheTextCopiedWhenBuilt();
    void firstDesignPaintHidesOnce();
    void radioSettingsAreStoredAndChangeNothing();

private:
    FakePlatform m_platform;
};

void TestRadioPanel::newPanel()
{
    QWidget form;
    TRadioPanel panel(&form);
    QCOMPARE(panel.size(), QSize(194, 100));
    QVERIFY(!panel.visibleFlag());
    form.show();
    QVERIFY(!panel.isVisible());
    QCOMPARE(panel.bevelOuter(), tk::bvNone);
    QCOMPARE(panel.bevelInner(), tk::bvNone);
    QVERIFY(panel.lines().isEmpty());
    QCOMPARE(panel.memoHeight(), 58);
    QCOMPARE(panel.finalAnchors(), tk::TAnchors(tk::akLeft | tk::akTop));
    QCOMPARE(panel.anchors(), tk::TAnchors(tk::akLeft | tk::akTop));
    QVERIFY(!panel.radioEnabled());
    QVERIFY(!panel.isAdopted());
    QVERIFY(!panel.isDesignHidden());
    QVERIFY(panel.popupMemo() == nullptr);
}

void TestRadioPanel::finalAnchorsApplyOnceAdopted()
{
    AdoptingBoard b;
    const tk::TAnchors stretching = tk::akLeft | tk::akTop | tk::akRight;
    b.panel->setFinalAnchors(stretching);
    QCOMPARE(b.panel->anchors(), tk::TAnchors(tk::akLeft | tk::akTop));
    QCOMPARE(b.panel->finalAnchors(), stretching);

    TPopupForm *popup = b.adopt();
    QVERIFY(popup);
    QVERIFY(b.panel->isAdopted());
    QCOMPARE(b.panel->anchors(), stretching);
    popup->resize(popup->width() + 100, popup->height());
    QCOMPARE(b.panel->geometry(), QRect(0, 0, 301, 9));

    b.panel->setFinalAnchors(tk::akRight | tk::akBottom);
    QCOMPARE(b.panel->anchors(), tk::TAnchors(tk::akRight | tk::akBottom));
    popup->resize(popup->width() + 20, popup->height() + 10);
    QCOMPARE(b.panel->geometry(), QRect(20, 10, 301, 9));
}

void TestRadioPanel::memoKeepsTheTextCopiedWhenBuilt()
{
    AdoptingBoard b;
    QVERIFY(!b.panel->isVisible());
    TPopupForm *popup = b.adopt();
    QVERIFY(popup);
    auto *memo = popup->findChild<QPlainTextEdit *>(QStringLiteral("StatusMemo"));
    QVERIFY(memo);
    QCOMPARE(b.panel->popupMemo(), memo);
    QCOMPARE(memo->toPlainText(), QStringLiteral("First line\nSecond line"));

    b.panel->setLines({QStringLiteral("Changed")});
    QCOMPARE(b.panel->lines(), QStringList({"Changed"}));
    popup->close();
    enter(b.highlight);
    QVERIFY(popup->isVisible());
    QCOMPARE(memo->toPlainText(), QStringLiteral("First line\nSecond line"));
    // Adopted once: the panel stays in the popup, shown, whatever happens to the popup.
    QCOMPARE(b.panel->parentWidget(), popup);
    QVERIFY(b.panel->isVisible());
}

void TestRadioPanel::firstDesignPaintHidesOnce()
{
    QWidget form;
    form.resize(300, 200);
    TRadioPanel panel(&form);
    tk::setDesigning(&panel, true);
    panel.setVisibleFlag(true);
    form.show();
    renderOnce(form);
    QVERIFY(panel.isDesignHidden());
    QVERIFY(!panel.visibleFlag());
    // Shown again in the designer, it stays.
    panel.setVisibleFlag(true);
    renderOnce(form);
    QVERIFY(panel.visibleFlag());

    // At run time painting never hides it.
    TRadioPanel running(&form);
    running.setVisibleFlag(true);
    renderOnce(form);
    QVERIFY(running.visibleFlag());
    QVERIFY(!running.isDesignHidden());
}

void TestRadioPanel::radioSettingsAreStoredAndChangeNothing()
{
    tk::ClassRegistry::registerClass<PanelForm>();
    tk::ClassRegistry::registerClass<TRadioPanel>();
    const QByteArray layout = R"({"class": "PanelForm", "name": "Form1", "children": [
        {"class": "TRadioPanel", "name": "infoPanel",
         "properties": {"RadioEnabled": true, "OnRadioChange": "PanelChanged", "BevelOuter": "bvNone"}}]})";
    PanelForm form;
    tk::LayoutReader::read(&form, layout, QStringLiteral("panel.json"), QString());
    auto *panel = form.findChild<TRadioPanel *>(QStringLiteral("infoPanel"));
    QVERIFY(panel);
    QVERIFY(panel->radioEnabled());
    QCOMPARE(panel->property("OnRadioChange").value<tk::NotifyEvent>().handlerName(), QByteArray("PanelChanged"));
    QVERIFY(!panel->visibleFlag());
    QCOMPARE(panel->size(), QSize(194, 100));

    const QJsonObject written = QJsonDocument::fromJson(tk::LayoutWriter::write(&form))
                                    .object()[QStringLiteral("children")].toArray()[0].toObject()[QStringLiteral("properties")]
                                    .toObject();
    QCOMPARE(written[QStringLiteral("RadioEnabled")], QJsonValue(true));
    QCOMPARE(written[QStringLiteral("OnRadioChange")], QJsonValue(QStringLiteral("PanelChanged")));
    QVERIFY(!written.contains(QStringLiteral("Visible")));
}

QTEST_MAIN(TestRadioPanel)
#include "tst_radiopanel.moc"
