// Bad input and failing files: what the user sees, and that nothing the user
// had is lost. Each slot backs a row of the README's "Behaviour on bad input".
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <qcustomplot.h>

#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <sys/sysmacros.h>
#include <thread>

#include "VlrRpt.h"
#include "XmlSettings.h"
#include "cellnumber.h"
#include "entryrowgrid.h"
#include "frmMain.h"
#include "propertygrid.h"
#include "recordingui.h"
#include "settingsfile.h"
#include "soundingfile.h"
#include "userfolder.h"

namespace Vellora5 {
// The window's report function pointer. Tests point it at throwingReport to make Word output fail,
// and set it back to VlrRpt::MakeReport afterwards.
extern decltype(&VlrRpt::MakeReport) reportMaker;
}

namespace {

// Makes the parent folders first. It is true only when the file opens and every byte is written,
// so a short write on a full disk fails the setup.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Copies a library vector into a list, so that two snapshots compare with ==.
QList<double> values(const real_1d_array& a)
{
    QList<double> out;
    for (int i = 0; i < a.length(); ++i)
        out << a[i];
    return out;
}

// Row-major, so cell (r, c) sits at index r * columnCount + c; the readings checks below look
// cells up that way.
QList<QVariant> cells(const EntryRowGrid* g)
{
    QList<QVariant> out;
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            out << g->cellValue(r, c);
    return out;
}

// Finds a table column by the name in its header item's Qt::UserRole data; -1 when none matches.
int column(const EntryRowGrid* grid, const char* name)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c)->data(Qt::UserRole).toString() == QLatin1String(name))
            return c;
    return -1;
}

// Makes a file or folder immutable (read-only even for root) for the object's
// scope; ok() is false where the file system or the process's rights do not allow it.
// A small file system mounted on a folder and filled to its last byte, as a full
// disk; taken away again with what it holds.
class FilledFileSystem {
public:
    // Mounts a 256 KiB tmpfs on the folder, which hides what the folder held for the object's
    // life. Mounting needs the process's rights; where it fails, ok() is false and nothing is
    // undone.
    explicit FilledFileSystem(const QString& folder)
        : folder_(QFile::encodeName(folder))
    {
        ok_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=256k") == 0;
    }
    // A lazy detach, so that files still open on the small file system do not keep it from being
    // unmounted.
    ~FilledFileSystem()
    {
        if (ok_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    bool ok() const { return ok_; }
    // Writes a filler file until no byte more fits.
    bool fill() const
    {
        // The writes are unbuffered, so each one reaches the file system and fails at once.
        // 512-byte blocks are written until one fails, then single bytes until not even one fits.
        // It is true only when the last write ended in an error.
        QFile filler(QString::fromLocal8Bit(folder_) + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
        return filler.error() != QFileDevice::NoError;
    }

private:
    QByteArray folder_;
    bool ok_ = false;
};

// Sets or clears the file system's immutable flag through ioctl. The flag is cleared again in the
// destructor only when it was set, so a path that could not be locked is left alone.
class Immutable {
public:
    explicit Immutable(const QString& path)
        : path_(QFile::encodeName(path))
    {
        ok_ = set(true);
    }
    ~Immutable()
    {
        if (ok_)
            set(false);
    }
    bool ok() const { return ok_; }

private:
    bool set(bool on)
    {
        // Opened read-only and non-blocking, so that taking the flags neither writes the file nor
        // waits on it.
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            // Only the immutable bit changes; the file's other flags are written back as they were
            // read.
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    QByteArray path_;
    bool ok_ = false;
};

// Takes the rights of user "nobody" for the object's scope when the process runs as
// root; any other user keeps its own. ok() is false where the rights cannot be taken.
class AnotherUser {
public:
    // Only root changes users. The group is given up first because, once the user is no longer
    // root, setegid would be refused; the user changes only when the group did. For any other user
    // ok() stays true with nothing changed.
    AnotherUser()
    {
        if (::geteuid() != 0)
            return;
        group_ = ::setegid(65534) == 0;
        user_ = group_ && ::seteuid(65534) == 0;
        ok_ = user_;
    }
    // Reverse order: the user is set back to root first, since only root may set the group back to
    // 0.
    ~AnotherUser()
    {
        if (user_)
            (void)::seteuid(0);
        if (group_)
            (void)::setegid(0);
    }
    bool ok() const { return ok_; }

private:
    bool group_ = false;
    bool user_ = false;
    bool ok_ = true;
};

// Everything the user had: the sounding in memory, both tables, the selector, the caption.
struct Snapshot {
    // The sounding in memory, the reading and layer counts, both tables cell by cell, the selector
    // text and the window caption. The defaulted == compares every field, so one changed cell
    // fails the check.
    QList<double> ab, rho;
    int numdat = 0, numlay = 0;
    QList<QVariant> dataCells, modelCells;
    QString selector, title;
    bool operator==(const Snapshot&) const = default;
};

// Makes a named pipe, or a null device of the test's own, at path; false where devices cannot be made.
bool makeNoPlainFile(const QString& kind, const QByteArray& path)
{
    // Any kind other than "fifo" makes the character device. Both need rights the process may
    // lack, and then the caller skips.
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(path.constData(), 0600) == 0;
    return ::mknod(path.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

// While it lives, a writer comes and goes on the named pipe at path every little
// while, so that a window waiting to open it goes on; stop() tells whether one was waiting.
class PipeWatchdog {
public:
    // The thread first waits up to 2 s, in 100 ms steps, then tries every 50 ms. On a FIFO, a
    // non-blocking open for writing succeeds only when a reader has it open, and that open also
    // lets the waiting reader go on. lstat is used so that a device, or a link to a pipe, is never
    // opened.
    explicit PipeWatchdog(QByteArray path)
        : thread_([this, path = std::move(path)] {
            for (int i = 0; i < 20 && !done_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            while (!done_) {
                struct stat st {};
                const int fd = ::lstat(path.constData(), &st) == 0 && S_ISFIFO(st.st_mode)
                    ? ::open(path.constData(), O_WRONLY | O_NONBLOCK)
                    : -1;
                if (fd >= 0) { // only a reader waiting on the pipe lets it open
                    waited_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        })
    {
    }
    ~PipeWatchdog() { stop(); }
    // Ends and joins the thread and tells whether any reader was found waiting. The destructor
    // calls it again; after the join the thread is no longer joinable, so that second call only
    // returns the result.
    bool stop()
    {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        return waited_;
    }

private:
    // Both flags are shared between the test thread and the watchdog thread, hence atomic.
    std::atomic<bool> done_{false};
    std::atomic<bool> waited_{false};
    std::thread thread_;
};

std::vector<std::string> reportTexts;
// Counts calls to throwingReport, so that a test can check the report was tried exactly once.
int reportCalls = 0;
// Has the signature of VlrRpt::MakeReport so it can stand in for it. It always throws the
// component's write error with a text the test then looks for in the message.
void throwingReport(const std::string&, const std::vector<double>&, const std::vector<double>&,
                    const std::vector<double>&, const std::vector<double>&, double,
                    const std::vector<std::string>&, const std::string&)
{
    ++reportCalls;
    throw VlrRpt::WriteError("no room for the report");
}

} // namespace

class Tst_badinput : public QObject {
    Q_OBJECT

    struct Fixture {
        // Members are built in declaration order, before this body runs: the temporary home comes
        // before the window, so the window's paths fall inside it. The sounding state is reset
        // after the window is built.
        Fixture() { ResetSoundingState(); }
        TemporaryHome home;
        RecordingUi ui;
        Vellora5::frmMain window{&ui};
        // The tables, selector and RMS label are looked up by object name in the window just
        // built.
        EntryRowGrid* data = window.findChild<EntryRowGrid*>(QStringLiteral("DataGrid"));
        EntryRowGrid* model = window.findChild<EntryRowGrid*>(QStringLiteral("dataGridView1"));
        QComboBox* array = window.findChild<QComboBox*>(QStringLiteral("cmbArray"));
        QLabel* rms = window.findChild<QLabel*>(QStringLiteral("LabelRMS"));

        // Takes everything the user had at this moment, for comparison with a later snapshot.
        Snapshot snapshot() const
        {
            return {values(AB), values(RField), Numdat, Numlay, cells(data), cells(model), array->currentText(),
                    window.windowTitle()};
        }

        // Readings of a two-layer earth (100 ohm-m, 5 m over 20 ohm-m) in the data
        // table and in memory, and a two-layer model in the model table.
        void prime(int readings = 12)
        {
            // Readings follow ab2 = 10^(3i/readings). With the default 12, i = 0 gives 1 m and rho
            // = 20 + 80 / (1 + 1/64), about 98.8; i = 4 gives 10 m and about 51.2; i = 11 gives
            // about 562 m and about 20.2.
            data->setValueRowCount(readings);
            AB.setlength(readings);
            RField.setlength(readings);
            for (int i = 0; i < readings; ++i) {
                const double ab2 = std::pow(10.0, 3.0 * i / readings); // 1 m to 1000 m
                const double rho = 20.0 + 80.0 / (1.0 + std::pow(ab2 / 8.0, 2.0));
                data->setCellValue(i, column(data, "AB2"), ab2);
                data->setCellValue(i, column(data, "FRest"), rho);
                AB[i] = ab2;
                RField[i] = rho;
            }
            Numdat = readings;
            // Per setModel's arguments, the Resistivity column gets 4 and 90 and the first
            // Thickness 25. The selector is set to its first entry.
            setModel({QStringLiteral("4"), QStringLiteral("90")}, {QStringLiteral("25")});
            array->setCurrentIndex(0);
            // A caption is set so that the snapshot also catches a window that renames itself
            // after a failed Open or Save.
            window.setWindowTitle(QStringLiteral("site.vlr -  Vellora 5.0"));
            // The per-user folder, as start-up leaves it.
            QDir().mkpath(UserFolder());
        }

        // The model table as typed: resistivities for every layer, thicknesses above the last.
        void setModel(const QStringList& resistivities, const QStringList& thicknesses)
        {
            // Numlay follows the row count. Rows are numbered from 1, and the last layer's
            // thickness is the text "inf"; a missing thickness becomes an empty text.
            const int n = int(resistivities.size());
            Numlay = n;
            model->setValueRowCount(n);
            for (int i = 0; i < n; ++i) {
                model->setCellValue(i, column(model, "Sn"), i + 1);
                model->setCellValue(i, column(model, "Resistivity"), resistivities[i]);
                model->setCellValue(i, column(model, "Thickness"),
                                    i < n - 1 ? QVariant(thicknesses.value(i)) : QVariant(QStringLiteral("inf")));
            }
        }

        // The answer is queued before the click, since RecordingUi fails the test on an open
        // dialog it has no answer for.
        void open(const QString& path)
        {
            ui.openAnswers << path;
            window.cmdOpen_ItemClick();
        }
        // Clicks a tool button found by its object name.
        void click(const char* name) { window.findChild<QToolButton*>(QString::fromLatin1(name))->click(); }
    };

    // Taken when the test object is built, before any TemporaryHome has pointed TMPDIR into
    // itself.
    QByteArray tmpdir_ = qgetenv("TMPDIR");

private slots:
    // The seed comes from beside the test executable. An English locale gives the '.' decimal
    // point the expected messages are written with.
    void initTestCase()
    {
        SetSeedFolders({QCoreApplication::applicationDirPath()});
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Runs before every test function and every data row. It resets the locale because
    // cellNumbersOfOtherScripts changes the default, and it clears the sounding left by the row
    // before.
    void init()
    {
        // Each home points TMPDIR into itself; start the next one from the real one.
        if (tmpdir_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir_);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ResetSoundingState();
    }

    // ---- sounding files ----

    void openBadSoundingFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fault");
        // Each fault is a text the single message must contain. The expected texts show the
        // unreadable bytes of these files as '?'. "\?\?" is escaped so it cannot form a trigraph.
        QTest::newRow("device that never ends") << "device" << QByteArray() << "zero: the file cannot be opened (it is not a plain file)";
        QTest::newRow("named pipe without writer") << "fifo" << QByteArray() << "pipe.vlr: the file cannot be opened (it is not a plain file)";
        QTest::newRow("read error") << "mem" << QByteArray() << "mem: the file cannot be read";
        QTest::newRow("binary: picture") << "file" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                         << "site.vlr: line 1: expected the reading count, found '?PNG'";
        QTest::newRow("binary: zeros") << "file" << QByteArray(4096, '\0')
                                       << "site.vlr: line 1: expected the reading count, found '????";
        QTest::newRow("binary after the count") << "file" << QByteArray("3\r\n1\t\x01\x02\xff\r\n", 10)
                                                << "site.vlr: line 2: expected a number, found '\?\?";
        QTest::newRow("UTF-16 text") << "file" << QByteArray("\xff\xfe" "2\0\r\0\n\0", 8)
                                     << "site.vlr: line 1: expected the reading count, found '";
        QTest::newRow("truncated inside a pair") << "file" << QByteArray("5\r\n1\t10\r\n2\t20\r\n3")
                                                 << "site.vlr: line 4: the file ends after 2 of 5 readings";
        QTest::newRow("truncated after the count") << "file" << QByteArray("4\r\n")
                                                   << "site.vlr: line 2: the file ends after 0 of 4 readings";
        QTest::newRow("malformed: words") << "file" << QByteArray("two\r\n1 2\r\n3 4\r\nWenner Array")
                                          << "site.vlr: line 1: expected the reading count, found 'two'";
        // Made in the test body: well-formed readings padded with spaces to one byte past the size
        // limit.
        QTest::newRow("huge: above the limit") << "huge" << QByteArray()
                                               << "site.vlr: the file is too large for a sounding file";
    }
    // Each row primes a sounding, takes a snapshot, tries to open a bad file, and expects one
    // message containing the row's fault, sent within 5 s, with nothing the user had changed.
    void openBadSoundingFile()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, fault);
        Fixture f;
        f.prime();
        const Snapshot before = f.snapshot();
        QString path = f.home.path() + QStringLiteral("/site.vlr");
        // An endless device, a pipe that nobody writes, a kernel file that opens but cannot be
        // read, and the padded file: each must end in a message rather than a hang or a partly
        // loaded sounding.
        if (kind == QLatin1String("device")) {
            path = QStringLiteral("/dev/zero");
        } else if (kind == QLatin1String("fifo")) {
            path = f.home.path() + QStringLiteral("/pipe.vlr");
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("mem")) {
            path = QStringLiteral("/proc/self/mem");
        } else if (kind == QLatin1String("huge")) {
            // Well-formed readings, one byte past the limit.
            QByteArray big = "1\r\n1\t100\r\nSchlumberger Array";
            // Prefix plus padding comes to exactly kMaxSoundingFileSize + 1 bytes.
            big.append(QByteArray(Vellora5::kMaxSoundingFileSize + 1 - big.size(), ' '));
            QVERIFY(writeBytes(path, big));
        } else {
            QVERIFY(writeBytes(path, content));
        }
        QElapsedTimer timer;
        timer.start();
        f.open(path);
        // The time limit catches a window that reads the endless device or waits on the pipe.
        QVERIFY2(timer.elapsed() < 5000, "Open took too long");
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY2(f.ui.messages()[0].contains(fault), qPrintable(f.ui.messages()[0]));
        QVERIFY(f.snapshot() == before);
    }

    // A large file below the limit opens whole, in reasonable time.
    void openLargeSoundingFile()
    {
        Fixture f;
        // 20000 readings: AB/2 = 1 + 0.25i and values repeating over 100 to 149, ending with the
        // array name the selector must then show.
        const int n = 20000;
        QByteArray text = QByteArray::number(n) + "\r\n";
        for (int i = 0; i < n; ++i)
            text += QByteArray::number(1.0 + i * 0.25) + '\t' + QByteArray::number(100.0 + i % 50) + "\r\n";
        text += "Wenner Array";
        const QString path = f.home.path() + QStringLiteral("/large.vlr");
        QVERIFY(writeBytes(path, text));
        QElapsedTimer timer;
        timer.start();
        f.open(path);
        qInfo("Open of %d readings: %lld ms", n, qint64(timer.elapsed()));
        QVERIFY(f.ui.messages().isEmpty());
        QCOMPARE(Numdat, n);
        QCOMPARE(f.data->valueRowCount(), n);
        QCOMPARE(f.array->currentText(), QStringLiteral("Wenner Array"));
        QVERIFY(timer.elapsed() < 30000);
    }

    // ---- the settings file ----

    void badSettingsFileAtStartUp_data()
    {
        // kept: the user's file is read whole and written back with the program's keys. Otherwise
        // the bad file is moved aside as ".bad" and a loadable copy of the seed takes its place.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("kept");    // the user's file stays as it was (or is kept aside)
        QTest::newRow("malformed") << QByteArray("<Settings><Section name=\"LineProperty\"><Setting") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe<\x01", 5) << false;
        // One real setting, xWidth = 6, followed by 100000 unknown sections, so that only a reader
        // of the whole file finds the 6.
        QByteArray huge = "<?xml version=\"1.0\"?>\n<Settings><Section name=\"LineProperty\">"
                          "<Setting name=\"xWidth\" type=\"int\">6</Setting></Section>";
        for (int i = 0; i < 100000; ++i)
            huge += "<Section name=\"Junk" + QByteArray::number(i) + "\"><Setting name=\"k\" type=\"int\">1</Setting></Section>\n";
        huge += "</Settings>\n";
        QTest::newRow("huge, well-formed") << huge << true;
        // Cutting the last 4 bytes leaves the closing tag as "</Settin", so the same huge file no
        // longer parses.
        QTest::newRow("huge, malformed") << huge.left(huge.size() - 4) << false;
    }
    // The bad file is in place before the window is built. The load is timed around show(), where
    // the settings are read, and must be silent.
    void badSettingsFileAtStartUp()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, kept);
        TemporaryHome home;
        const QString user = SettingsFilePath();
        QVERIFY(writeBytes(user, content));
        RecordingUi ui;
        Vellora5::frmMain window(&ui);
        QElapsedTimer timer;
        timer.start();
        window.show();
        qInfo("start-up with a settings file of %lld bytes: %lld ms", qint64(content.size()), qint64(timer.elapsed()));
        QVERIFY2(timer.elapsed() < 60000, "start-up took too long");
        QCOMPARE(ui.messages(), QStringList()); // the seed takes the place of a bad file, quietly
        // A kept file reads back with xWidth 6. A replaced one must be in ".bad" byte for byte,
        // and what now stands at the user path must load.
        if (kept) {
            // Read whole; the write-back keeps the program's keys only.
            XmlSettings::AppSettings saved;
            saved.Load(user);
            QCOMPARE(int(saved.GetVal(QStringLiteral("LineProperty"), QStringLiteral("xWidth"), 0)), 6);
        } else {
            QCOMPARE(fileBytes(user + QStringLiteral(".bad")), content); // kept aside whole
            XmlSettings::AppSettings saved;
            saved.Load(user); // the seed's copy, loadable
        }
    }

    // Settings read whole but not written back (a read-only folder or file, a link to
    // a read-only file, a full disk or a file size limit) are the ones used, at start-up and at every later
    // drawing; told once, with the reason; the file is left as it is.
    void readOnlySettingsFile_data()
    {
        // The reason is a text the single message must contain for each way the write-back fails.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only folder and file") << "folder and file" << "Existing file";
        QTest::newRow("read-only folder") << "folder" << "Operation not permitted";
        QTest::newRow("link to a read-only file") << "link" << "is not writable";
        QTest::newRow("file size limit") << "size limit" << "File too large";
        QTest::newRow("filled file system") << "filled" << "No space left on device";
    }
    // Settings with a label text and line colour unlike the built-in ones are saved first, so that
    // their use can be seen on the graph. The write-back is then made to fail, and the window must
    // use them anyway.
    void readOnlySettingsFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TemporaryHome home;
        QTemporaryDir elsewhere;
        const QString user = SettingsFilePath();
        GraphProperties mine;
        ReadBuiltInSettings(&mine);
        mine.setChartLabelText(QStringLiteral("Borehole 7, north field"));
        mine.setCLineColor(QColor(200, 30, 30));
        QDir().mkpath(UserFolder());
        // The small file system is mounted on the user folder before the settings are saved, so
        // the settings file lives on it. It is filled afterwards.
        std::unique_ptr<FilledFileSystem> disk;
        if (kind == QLatin1String("filled")) {
            disk = std::make_unique<FilledFileSystem>(UserFolder());
            if (!disk->ok())
                QSKIP("no file system can be mounted here");
        }
        Vellora5::frmMain::SaveAppSettings(&mine);
        if (disk)
            QVERIFY(disk->fill());
        // The real file is moved elsewhere and a link put in its place. The canonical path then
        // resolves to the real file, which is what gets locked and compared.
        if (kind == QLatin1String("link")) {
            const QString target = elsewhere.filePath(QStringLiteral("MySettings.xml"));
            QVERIFY(QFile::rename(user, target));
            QVERIFY(QFile::link(target, user));
        }
        const QString target = QFileInfo(user).canonicalFilePath();
        const QByteArray before = fileBytes(target);

        RecordingUi ui;
        Vellora5::frmMain window(&ui);
        auto* plot = window.findChild<QCustomPlot*>(QStringLiteral("zedGraphControl1"));
        // The graph's title is the first text element of the plot.
        const auto title = [plot] { return plot->findChild<QCPTextElement*>()->text(); };
        {
            // The locks live only in this block, so the final byte comparison runs with the file
            // writable again and shows the window never changed it.
            std::unique_ptr<Immutable> folder, file;
            std::unique_ptr<FileSizeLimit> full;
            if (kind.contains(QLatin1String("folder")))
                folder = std::make_unique<Immutable>(UserFolder());
            if (kind.contains(QLatin1String("file")) || kind == QLatin1String("link"))
                file = std::make_unique<Immutable>(target);
            if (kind == QLatin1String("size limit"))
                full = std::make_unique<FileSizeLimit>(64);
            // Immutability needs rights and file system support; without them the row is skipped
            // rather than failed.
            if ((folder && !folder->ok()) || (file && !file->ok()))
                QSKIP("files cannot be made read-only here");
            window.show();
            // Told once: read, not saved, and used as read.
            QCOMPARE(ui.messages().size(), 1);
            const QString box = ui.messages()[0];
            QVERIFY2(box.contains(QDir::toNativeSeparators(user)) && box.contains(reason)
                         && box.contains(QStringLiteral("could not be saved back"))
                         && box.contains(QStringLiteral("uses them as read"))
                         && !box.contains(QStringLiteral("built-in")),
                     qPrintable(box));
            QCOMPARE(title(), mine.ChartLabelText());
            auto* grid = window.findChild<PropertyGrid*>(QStringLiteral("propertyGrid1"));
            QCOMPARE(grid->selectedObject()->ChartLabelText(), mine.ChartLabelText());
            ui.clear();

            // Every later drawing uses them too, without another box.
            for (int round = 0; round < 2; ++round) {
                ui.openAnswers << QStringLiteral(VELLORA_TEST_DATA "/four_readings.vlr");
                window.cmdOpen_ItemClick();
                QCOMPARE(ui.messages(), QStringList());
                QCOMPARE(title(), mine.ChartLabelText());
                QCOMPARE(qobject_cast<QCPCurve*>(plot->plottable(0))->dataCount(), 4);
            }
            // An explicit Apply must again try to write, and say once that it cannot, with the
            // same reason.
            window.findChild<QPushButton*>(QStringLiteral("cmdApplySettings"))->click();
            QCOMPARE(ui.messages().size(), 1);
            QVERIFY2(ui.messages()[0].contains(QStringLiteral("cannot be saved")) && ui.messages()[0].contains(reason),
                     qPrintable(ui.messages()[0]));
        }
        QCOMPARE(fileBytes(target), before);
        // The link must still be a link: a write-back through a new file would have replaced it.
        QCOMPARE(QFileInfo(user).isSymLink(), kind == QLatin1String("link"));
    }

    // A settings file its user may not read is neither replaced by the seed nor kept
    // aside (its copy cannot be read either); the box tells the two failures apart.
    void settingsFileWithoutReadRights()
    {
        // The seed is copied into a folder of the test's own so that its rights can be set. The
        // user file is made unreadable, and the folders and seed opened to all, so that "nobody"
        // reaches everything but the user file.
        TemporaryHome home;
        QTemporaryDir seeds;
        const QString seed = seeds.filePath(QStringLiteral("MySettings.xml"));
        QVERIFY(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("MySettings.xml")), seed));
        SetSeedFolders({seeds.path()});
        const QString user = SettingsFilePath();
        QVERIFY(writeBytes(user, "<settings of the user's own/>"));
        const QByteArray before = fileBytes(user);
        // An empty set of flags clears every permission bit.
        QVERIFY(QFile::setPermissions(user, {}));
        // Root reads any file: the window is shown as another user, who may reach the folders.
        for (const QString& path : {home.path(), QFileInfo(user).path(), UserFolder(), seeds.path(), seed})
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
        RecordingUi ui;
        Vellora5::frmMain window(&ui);
        {
            AnotherUser nobody;
            if (!nobody.ok())
                QSKIP("the test cannot take another user's rights here");
            // Only show() runs as "nobody", since the settings are read there. Root's rights come
            // back at the block's end, before the checks and the seed folder reset.
            window.show();
        }
        SetSeedFolders({QCoreApplication::applicationDirPath()});
        QCOMPARE(ui.messages().size(), 1);
        const QStringList lines = ui.messages()[0].split(QLatin1Char('\n'));
        const QString path = QDir::toNativeSeparators(user);
        // The second line must name the file with the reason, and the third must say why the seed
        // did not replace it.
        QVERIFY2(lines.size() > 2 && lines[1].contains(path) && lines[1].endsWith(QStringLiteral("Permission denied"))
                     && lines[2] == QStringLiteral("The seed did not replace it, since it could not be kept aside "
                                                   "first: reading it for the copy failed too (Permission denied).")
                     && ui.messages()[0].contains(QStringLiteral("built-in display settings")),
                 qPrintable(ui.messages()[0]));
        // The owner's rights are given back so the bytes can be compared; no ".bad" copy may
        // exist.
        QVERIFY(QFile::setPermissions(user, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(fileBytes(user), before);
        QVERIFY(!QFileInfo::exists(user + QStringLiteral(".bad")));
    }

    // A file that cannot be read blocks no drawing: told once, at start-up, then the
    // built-in settings draw every redraw; the file is left as it was until "Apply Settings".
    void settingsFileThatCannotBeRead_data()
    {
        // The seed's cWidth value is replaced. left(at) keeps the text up to the end of the
        // opening tag, and mid resumes at the next '<', so "...>2</Setting>" becomes
        // "...>2.5</Setting>".
        QTest::addColumn<QByteArray>("content"); // empty: no user file (and no seed)
        QByteArray seed = fileBytes(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("MySettings.xml")));
        const QByteArray width = "<Setting name=\"cWidth\" type=\"int\">";
        const qsizetype at = seed.indexOf(width) + width.size();
        QTest::newRow("a width that is no whole number") << seed.left(at) + "2.5" + seed.mid(seed.indexOf('<', at));
        QTest::newRow("no user file and no seed") << QByteArray();
    }
    // An empty folder serves as the only seed folder, so nothing can replace the unreadable file,
    // or supply one where there is none. It is set before the Fixture builds the window.
    void settingsFileThatCannotBeRead()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir noSeed;
        SetSeedFolders({noSeed.path()});
        Fixture f;
        const QString user = SettingsFilePath();
        if (!content.isEmpty())
            QVERIFY(writeBytes(user, content));
        f.window.show();
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY2(f.ui.messages()[0].contains(QDir::toNativeSeparators(user))
                     && f.ui.messages()[0].contains(QStringLiteral("built-in display settings")),
                 qPrintable(f.ui.messages()[0]));
        if (!content.isEmpty())
            QVERIFY2(f.ui.messages()[0].contains(QStringLiteral("2.5")), qPrintable(f.ui.messages()[0]));
        f.ui.clear();

        auto* plot = f.window.findChild<QCustomPlot*>(QStringLiteral("zedGraphControl1"));
        // Two redraws, both silent, each drawing the field curve's four points with the built-in
        // settings.
        for (int round = 0; round < 2; ++round) {
            f.open(QStringLiteral(VELLORA_TEST_DATA "/four_readings.vlr"));
            QCOMPARE(f.ui.messages(), QStringList());
            QCOMPARE(plot->plottable(0)->name(), QStringLiteral("Field"));
            QCOMPARE(qobject_cast<QCPCurve*>(plot->plottable(0))->dataCount(), 4);
        }
        // The user file is untouched, and a missing one stays missing: its "<missing>" marker
        // differs from an empty file.
        QCOMPARE(fileBytes(user), content.isEmpty() ? QByteArray("<missing>") : content);
        // The real seed folder is set back before Apply.
        SetSeedFolders({QCoreApplication::applicationDirPath()});

        // "Apply Settings" writes the settings in use; they read back without a word.
        f.window.findChild<QPushButton*>(QStringLiteral("cmdApplySettings"))->click();
        // After Apply, another open must stay silent. The file it wrote must load with the
        // built-in line width.
        f.open(QStringLiteral(VELLORA_TEST_DATA "/four_readings.vlr"));
        QCOMPARE(f.ui.messages(), QStringList());
        GraphProperties applied;
        Vellora5::frmMain::LoadAppSettings(&applied);
        GraphProperties builtIn;
        ReadBuiltInSettings(&builtIn);
        QCOMPARE(applied.CLineWidth(), builtIn.CLineWidth());
    }

    // Sizes far out of range are read as the nearest drawable one, and draw at once.
    void settingsSizesOutOfRange()
    {
        // Three sizes in the seed are replaced with values far out of range. Loading clamps them:
        // 100000 becomes 20, -7 becomes 0, and 2147483647 becomes 72.
        Fixture f;
        QByteArray seed = fileBytes(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("MySettings.xml")));
        seed.replace("<Setting name=\"cWidth\" type=\"int\">2<", "<Setting name=\"cWidth\" type=\"int\">100000<");
        seed.replace("<Setting name=\"mWidth\" type=\"int\">2<", "<Setting name=\"mWidth\" type=\"int\">-7<");
        seed.replace("<Setting name=\"xLabelFontSize\" type=\"int\">10<", "<Setting name=\"xLabelFontSize\" type=\"int\">2147483647<");
        QVERIFY(writeBytes(SettingsFilePath(), seed));
        GraphProperties read;
        Vellora5::frmMain::LoadAppSettings(&read);
        QCOMPARE(read.CLineWidth(), 20);
        QCOMPARE(read.MLineWidth(), 0);
        QCOMPARE(read.XLabelFontSize(), 72);

        f.window.show();
        f.prime();
        QElapsedTimer timer;
        timer.start();
        // Forward must draw with the clamped sizes within 5 s and without a message.
        f.click("cmdForward");
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(f.ui.messages(), QStringList());
    }

    // A size limit of 0 makes the first byte of any write fail. Apply must say so once, leave the
    // file's bytes as they were, and leave no temporary or partial file next to MySettings.xml.
    void fullDiskForSettings()
    {
        TemporaryHome home;
        RecordingUi ui;
        Vellora5::frmMain window(&ui);
        window.show();
        QVERIFY2(ui.messages().isEmpty(), qPrintable(ui.messages().join('\n')));
        const QByteArray before = fileBytes(SettingsFilePath());
        {
            FileSizeLimit full(0);
            window.findChild<QPushButton*>(QStringLiteral("cmdApplySettings"))->click();
        }
        QVERIFY2(ui.messages().size() == 1, qPrintable(fileBytes(SettingsFilePath())));
        QVERIFY2(ui.messages()[0].contains(QStringLiteral("cannot be saved")), qPrintable(ui.messages()[0]));
        QCOMPARE(fileBytes(SettingsFilePath()), before);
        QCOMPARE(QDir(UserFolder()).entryList(QDir::Files), QStringList{QStringLiteral("MySettings.xml")});
    }

    // A named pipe or a device in the settings file's place is never waited on: one box
    // names the file and why, drawing goes on, and the pipe or device is left as it is.
    void settingsFileThatIsNoPlainFile_data()
    {
        // A pipe or a device present at start-up, or a pipe put in place of a normal file after
        // start-up.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("atStartUp");
        QTest::newRow("named pipe at start-up") << "fifo" << true;
        QTest::newRow("device at start-up") << "device" << true;
        QTest::newRow("named pipe put in its place later") << "fifo" << false;
    }
    // In the late case the window first starts with a normal file and no message; the file is then
    // removed so that the pipe can be made in its place.
    void settingsFileThatIsNoPlainFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, atStartUp);
        Fixture f;
        const QString user = SettingsFilePath();
        const QByteArray name = QFile::encodeName(user);
        QVERIFY(QDir().mkpath(UserFolder()));
        if (!atStartUp) {
            f.window.show();
            QCOMPARE(f.ui.messages(), QStringList());
            QVERIFY(QFile::remove(user));
        }
        if (!makeNoPlainFile(kind, name))
            QSKIP("device files cannot be made here");

        // The watchdog runs before the window can meet the pipe, so a window stuck opening it is
        // let go and the test still ends. For the device it never opens anything, and stop() is
        // false.
        PipeWatchdog watchdog(name);
        if (atStartUp)
            f.window.show();
        for (int drawing = 0; drawing < 2; ++drawing)
            f.open(QStringLiteral(VELLORA_TEST_DATA "/four_readings.vlr"));
        QVERIFY2(!watchdog.stop(), "the window waited on the settings file");

        // One box in all, across start-up and both drawings, naming the file and that it is not a
        // plain file.
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY2(f.ui.messages()[0].contains(QDir::toNativeSeparators(user))
                     && f.ui.messages()[0].contains(QStringLiteral("not a plain file")),
                 qPrintable(f.ui.messages()[0]));
        auto* plot = f.window.findChild<QCustomPlot*>(QStringLiteral("zedGraphControl1"));
        QCOMPARE(qobject_cast<QCPCurve*>(plot->plottable(0))->dataCount(), 4);
        // lstat inspects the node itself: it must still be the pipe or device, with no ".bad" copy
        // made of it.
        struct stat st {};
        QCOMPARE(::lstat(name.constData(), &st), 0);
        QVERIFY(kind == QLatin1String("fifo") ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode)); // left in place
        QVERIFY(!QFileInfo::exists(user + QStringLiteral(".bad")));
    }

    // ---- the survey counter ----

    void counterFileWithGarbage_data()
    {
        // Texts that hold no usable count: bytes, words, a number past 32 bits, 8 MiB of digits,
        // and nothing.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe\x80", 5);
        QTest::newRow("letters") << QByteArray("forty-one\r\n");
        QTest::newRow("beyond 32 bits") << QByteArray("99999999999\r\n");
        QTest::newRow("huge") << QByteArray(8 * 1024 * 1024, '7');
        QTest::newRow("empty") << QByteArray();
    }
    // Any of these reads as no count: Forward shows survey 1, silently, and rewrites the file as
    // "1\r\n".
    void counterFileWithGarbage()
    {
        QFETCH(QByteArray, content);
        Fixture f;
        f.prime();
        const QString serial = QDir(UserFolder()).filePath(QStringLiteral("serial"));
        QVERIFY(writeBytes(serial, content));
        f.click("cmdForward");
        QCOMPARE(f.ui.messages(), QStringList());
        QCOMPARE(f.window.findChild<QLabel*>(QStringLiteral("lblSurveyId"))->text(), QStringLiteral("VLRA-01"));
        QCOMPARE(fileBytes(serial), QByteArray("1\r\n"));
    }

    void counterFileThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("immutable");
        QTest::newRow("a folder in its place") << false;
        QTest::newRow("read-only") << true;
    }
    // The counter file's path holds either a folder or an immutable file holding 41. Forward must
    // still finish and fill the results, with one message about the survey number.
    void counterFileThatCannotBeWritten()
    {
        QFETCH(bool, immutable);
        Fixture f;
        f.prime();
        const QString serial = QDir(UserFolder()).filePath(QStringLiteral("serial"));
        if (immutable)
            QVERIFY(writeBytes(serial, "41\r\n"));
        else
            QVERIFY(QDir().mkpath(serial));
        std::unique_ptr<Immutable> lock;
        if (immutable) {
            lock = std::make_unique<Immutable>(serial);
            if (!lock->ok())
                QSKIP("files cannot be made read-only here");
        }
        const QList<QVariant> readings = cells(f.data);
        f.click("cmdForward");
        // The results stand; the one message names the counter file.
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY2(f.ui.messages()[0].contains(QStringLiteral("survey number could not be saved")), qPrintable(f.ui.messages()[0]));
        QVERIFY(f.rms->text().startsWith(QStringLiteral("Fitting Error(RMS) :")));
        QVERIFY(f.data->cellValue(0, column(f.data, "MRest")).isValid());
        for (int r = 0; r < f.data->valueRowCount(); ++r)
            for (const char* name : {"AB2", "FRest"})
                QCOMPARE(f.data->cellValue(r, column(f.data, name)), readings[r * f.data->columnCount() + column(f.data, name)]);
        // The lock is lifted first; the content must still be the 41 written before.
        lock.reset();
        if (immutable)
            QCOMPARE(fileBytes(serial), QByteArray("41\r\n"));
    }

    // A named pipe or a device as the counter: read as 0 without opening it, and
    // never written through; Forward ends at once and says the number was not saved.
    void counterThatIsNoPlainFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("device") << "device";
    }
    // Forward must end at once with one message naming both failures. The survey label must not
    // change, and the pipe or device must be left in place.
    void counterThatIsNoPlainFile()
    {
        QFETCH(QString, kind);
        Fixture f;
        f.prime();
        const QString serial = QDir(UserFolder()).filePath(QStringLiteral("serial"));
        const QByteArray name = QFile::encodeName(serial);
        if (!makeNoPlainFile(kind, name))
            QSKIP("device files cannot be made here");
        auto* surveyId = f.window.findChild<QLabel*>(QStringLiteral("lblSurveyId"));
        const QString idBefore = surveyId->text();

        PipeWatchdog watchdog(name);
        f.click("cmdForward");
        QVERIFY2(!watchdog.stop(), "Forward waited on the counter");

        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY2(f.ui.messages()[0].contains(QStringLiteral("survey number could not be saved"))
                     && f.ui.messages()[0].contains(QStringLiteral("not a plain file")),
                 qPrintable(f.ui.messages()[0]));
        QVERIFY(f.rms->text().startsWith(QStringLiteral("Fitting Error(RMS) :")));
        QCOMPARE(surveyId->text(), idBefore);
        struct stat st {};
        QCOMPARE(::lstat(name.constData(), &st), 0);
        QVERIFY(kind == QLatin1String("fifo") ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode)); // left in place
    }

    // ---- output files: Save, PNG, Word ----

    void outputThatCannotBeWritten_data()
    {
        // Three outputs times three failing places gives nine rows.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("where");
        for (const char* command : {"save", "png", "word"}) {
            QTest::addRow("%s: folder is a file", command) << command << "file-folder";
            QTest::addRow("%s: read-only folder", command) << command << "proc";
            QTest::addRow("%s: full disk", command) << command << "full";
        }
    }
    // The places: below a plain file, so its folder is a file; in /proc/self, where no new file
    // can be made; and under a size limit equal to the old file's 23 bytes.
    void outputThatCannotBeWritten()
    {
        QFETCH(QString, command);
        QFETCH(QString, where);
        Fixture f;
        f.prime();
        f.window.resize(1000, 700);
        f.window.show();
        const Snapshot before = f.snapshot();
        const QString suffix = command == QLatin1String("save") ? QStringLiteral("vlr")
            : command == QLatin1String("png")                   ? QStringLiteral("png")
                                                                : QStringLiteral("docx");
        const QByteArray old = "the user's earlier file";
        const QString oldPath = f.home.path() + QStringLiteral("/old.") + suffix;
        QVERIFY(writeBytes(oldPath, old));
        QString target = oldPath;
        if (where == QLatin1String("file-folder"))
            target = oldPath + QStringLiteral("/out.") + suffix;
        else if (where == QLatin1String("proc"))
            target = QStringLiteral("/proc/self/out.") + suffix;
        f.ui.clear();
        f.ui.saveAnswers << target;
        // The real report function is set back in case an earlier test left another one in place.
        Vellora5::reportMaker = &VlrRpt::MakeReport;
        {
            std::unique_ptr<FileSizeLimit> full;
            if (where == QLatin1String("full"))
                full = std::make_unique<FileSizeLimit>(old.size());
            if (command == QLatin1String("save"))
                f.click("cmdSave");
            else if (command == QLatin1String("png"))
                f.click("cmd2PNG");
            else
                f.click("cmd2Word");
        }
        // Exactly one message. Word on a full disk must name its graph picture, and every other
        // row the target path.
        QCOMPARE(f.ui.messages().size(), 1);
        // Word writes the graph's picture first; on a full disk that is what fails.
        const bool picture = command == QLatin1String("word") && where == QLatin1String("full");
        QVERIFY2(f.ui.messages()[0].contains(picture ? QStringLiteral("picture of the sounding graph could not be written")
                                                     : QDir::toNativeSeparators(target)),
                 qPrintable(f.ui.messages()[0]));
        // The earlier file keeps its bytes, and the home holds no new file except Word's picture,
        // since TMPDIR points into the home. Nothing the user had changed.
        QCOMPARE(fileBytes(oldPath), old);
        QStringList files = QDir(f.home.path()).entryList(QDir::Files);
        files.removeAll(QStringLiteral("tmp.emf")); // Word's picture, in TMPDIR
        QCOMPARE(files, QStringList{QStringLiteral("old.") + suffix});
        QVERIFY(f.snapshot() == before);
    }

    // A report that the report component fails to write is said, not passed over.
    void wordReportFailureIsReported()
    {
        // The report function always throws. It must be called once, its text must reach the
        // single message, and no file may be left at the target. The real function is set back
        // before the checks, so a failing check does not leave the throwing one.
        Fixture f;
        f.prime();
        reportCalls = 0;
        Vellora5::reportMaker = &throwingReport;
        const QString target = f.home.path() + QStringLiteral("/report.docx");
        f.ui.saveAnswers << target;
        f.window.cmd2Word_ItemClick();
        Vellora5::reportMaker = &VlrRpt::MakeReport;
        QCOMPARE(reportCalls, 1);
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY2(f.ui.messages()[0].contains(QStringLiteral("no room for the report")), qPrintable(f.ui.messages()[0]));
        QVERIFY(!QFile::exists(target));
    }

    // ---- values typed into the model table ----

    void typedModelValues_data()
    {
        // refused rows must produce the table-error message; the others may pass without it.
        QTest::addColumn<QString>("thickness");
        QTest::addColumn<QString>("resistivity");
        QTest::addColumn<bool>("refused"); // the table-error message
        QTest::newRow("zero thickness") << "0" << "90" << false;
        QTest::newRow("zero resistivity") << "4" << "0" << false;
        QTest::newRow("negative thickness") << "-4" << "90" << false;
        QTest::newRow("negative resistivity") << "4" << "-90" << false;
        QTest::newRow("NaN") << "nan" << "90" << true;
        QTest::newRow("infinity") << "4" << "inf" << true;
        QTest::newRow("beyond double") << "1e400" << "90" << true;
        QTest::newRow("enormous thickness") << "1e300" << "90" << false;
        QTest::newRow("enormous resistivity") << "4" << "1e300" << false;
        QTest::newRow("tiny") << "1e-300" << "1e-300" << false;
    }
    // Each row runs four times, Forward and Invert on both arrays, each with a fresh Fixture. A
    // thrown CellNumber counts as not finite.
    void typedModelValues()
    {
        QFETCH(QString, thickness);
        QFETCH(QString, resistivity);
        QFETCH(bool, refused);
        for (const int array : {0, 1}) {
            for (const char* command : {"cmdForward", "cmdInvert"}) {
                const QByteArray what = QByteArray(command) + (array == 0 ? " Schlumberger" : " Wenner");
                Fixture f;
                f.prime();
                f.array->setCurrentIndex(array);
                f.setModel({resistivity, QStringLiteral("25")}, {thickness});
                // The data table is taken before the click, for the cell-by-cell check that the
                // readings stay as they were.
                const QList<QVariant> readings = cells(f.data);
                QElapsedTimer timer;
                timer.start();
                f.click(command);
                QVERIFY2(timer.elapsed() < 60000, what.constData());
                const QStringList messages = f.ui.messages();
                qInfo("%s: %s; %s", what.constData(), qPrintable(f.rms->text()), qPrintable(messages.join(QStringLiteral("; "))));
                // Whatever the values, no other message than the table error.
                for (const QString& m : messages)
                    QVERIFY2(m == QStringLiteral("Data entry error!|Invalid data in input grid"),
                             qPrintable(what + ": " + m));
                if (refused)
                    QVERIFY2(!messages.isEmpty(), what.constData());
                // The readings are never touched; the model table holds the typed model or a finite one.
                for (int r = 0; r < f.data->valueRowCount(); ++r)
                    for (const char* name : {"AB2", "FRest"})
                        QCOMPARE(f.data->cellValue(r, column(f.data, name)),
                                 readings[r * f.data->columnCount() + column(f.data, name)]);
                QCOMPARE(f.model->valueRowCount(), 2);
                const QVariant t = f.model->cellValue(0, column(f.model, "Thickness"));
                const QVariant r0 = f.model->cellValue(0, column(f.model, "Resistivity"));
                const bool typed = t.toString() == thickness && r0.toString() == resistivity;
                bool finite = false;
                try {
                    finite = std::isfinite(Vellora5::frmMain::CellNumber(t))
                        && std::isfinite(Vellora5::frmMain::CellNumber(r0));
                } catch (const std::exception&) {
                }
                QVERIFY2(typed || finite, qPrintable(what + ": " + t.toString() + ", " + r0.toString()));
            }
        }
    }

    // ---- thousands of readings ----

    void thousandsOfReadings()
    {
        // prime(5000) spaces AB/2 as 10^(3i/5000), from 1 m to just under 1000 m. Forward must
        // fill the last reading's model value within 20 s on each array.
        Fixture f;
        const int n = 5000;
        f.prime(n);
        f.setModel({QStringLiteral("100"), QStringLiteral("20")}, {QStringLiteral("8")});
        QElapsedTimer timer;
        for (const int array : {0, 1}) {
            f.array->setCurrentIndex(array);
            timer.start();
            f.window.cmdForward_ItemClick();
            qInfo("Forward (%s) over %d readings: %lld ms", array == 0 ? "Schlumberger" : "Wenner", n, qint64(timer.elapsed()));
            QCOMPARE(f.ui.messages(), QStringList());
            QCOMPARE(Numdat, n);
            QVERIFY(f.data->cellValue(n - 1, column(f.data, "MRest")).isValid());
            QVERIFY(timer.elapsed() < 20000);
        }
        // Save and Open them again.
        const QString path = f.home.path() + QStringLiteral("/many.vlr");
        // The answer for the save dialog is queued before Save; open() queues its own.
        f.ui.saveAnswers << path;
        timer.start();
        f.window.cmdSave_ItemClick();
        f.open(path);
        qInfo("Save and Open of %d readings: %lld ms", n, qint64(timer.elapsed()));
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join("\n")));
        QCOMPARE(Numdat, n);
        QCOMPARE(f.data->valueRowCount(), n);
    }

    // ---- the cell parser ----

    void cellNumbersOfOtherScripts_data()
    {
        // Locales whose numbers use other digits, direction marks or separators.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("number");
        QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << -7.25;
        QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran) << -1234.5;
        QTest::newRow("Swedish") << QLocale(QLocale::Swedish, QLocale::Sweden) << -0.5;
        QTest::newRow("Swiss German") << QLocale(QLocale::German, QLocale::Switzerland) << -98765.25;
    }
    // The text that the locale shows for a number (direction marks in its sign included) reads back.
    void cellNumbersOfOtherScripts()
    {
        // Each number has two decimals and is exact in binary, so the exact comparison holds. Both
        // the default options and OmitGroupSeparator are tried, with and without a group
        // separator.
        QFETCH(QLocale, locale);
        QFETCH(double, number);
        QLocale::setDefault(locale);
        for (const auto options : {QLocale::DefaultNumberOptions, QLocale::OmitGroupSeparator}) {
            QLocale shown = locale;
            shown.setNumberOptions(options);
            const QString text = shown.toString(number, 'f', 2);
            QCOMPARE(Vellora5::frmMain::CellNumber(text), number);
        }
    }
};

// QTEST_MAIN builds the application the widgets need and runs every private slot. The moc include
// supplies Q_OBJECT's code for a class declared in this file.
QTEST_MAIN(Tst_badinput)
#include "tst_badinput.moc"
