// The program started as users start it: arguments on its command line.
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

// Each row starts the built program in an empty temporary home and passes only if the program is
// still running after 2.5 seconds.
class Tst_app : public QObject {
    Q_OBJECT
private slots:
    // One row gives plain words, one of them shaped like a file name; the other gives Qt's own
    // option names with the value nosuch.
    void argumentsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("plain words") << QStringList{QStringLiteral("foo"), QStringLiteral("bar.vlr")};
        QTest::newRow("toolkit options") << QStringList{QStringLiteral("-platform"), QStringLiteral("nosuch"),
                                                        QStringLiteral("-reverse"), QStringLiteral("-style"),
                                                        QStringLiteral("nosuch")};
    }
    // The program starts and keeps running (its window open) whatever it is given.
    void argumentsChangeNothing()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // HOME, the config directory and the working directory all point into the temporary
        // directory, and XDG_DOCUMENTS_DIR is dropped, so the paths the program looks up through
        // these fall inside it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));

        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(home.path());
        // With stdout and stderr merged, the failure message carries everything the program
        // printed.
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(VELLORA_PROGRAM), arguments);
        QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
        // Ending within 2.5 seconds counts as failure; a program that keeps its window open does
        // not end by itself.
        const bool ended = program.waitForFinished(2500);
        const QByteArray output = program.readAll();
        // A program still running is killed and waited for, so no process outlives the row.
        if (!ended) {
            program.kill();
            program.waitForFinished(10000);
        }
        QVERIFY2(!ended, output.constData());
    }
};

// The test runs as a core application; the window belongs to the child process.
QTEST_GUILESS_MAIN(Tst_app)
#include "tst_app.moc"
