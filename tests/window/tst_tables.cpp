#include <QtTest>

#include "frmMain.h"
#include "recordingui.h"

class Tst_tables : public QObject {
    Q_OBJECT
private slots:
    void constructs()
    {
        TemporaryHome home;
        RecordingUi ui;
        Vellora5::frmMain window(&ui);
        QCOMPARE(window.windowTitle(), QStringLiteral("Vellora"));
    }
};

QTEST_MAIN(Tst_tables)
#include "tst_tables.moc"
