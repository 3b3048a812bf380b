#include <QtTest>
class TstRealWindowDesigner : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(TstRealWindowDesigner)
#include "realwindow_designer.moc"
