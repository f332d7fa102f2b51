#include <QtTest>

#include "frmMain.h"
#include "recordingui.h"

class Tst_settings : public QObject {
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

QTEST_MAIN(Tst_settings)
#include "tst_settings.moc"
