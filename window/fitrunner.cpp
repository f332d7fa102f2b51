/*
 * Runs a computation on a worker thread while this thread spins a local event loop, so the window
 * keeps painting but takes no input and refuses to close. The worker sets an atomic flag and
 * queues a quit onto the loop; a single-shot timer also quits it, after which a modal note with a
 * Stop button is built. Rejecting the note, or the application quitting, calls the stop callback
 * at most once, and the worker is then joined. The note, the event filter and the cursor are
 * undone before an exception from the work is rethrown here.
 */
#include "fitrunner.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>

namespace Vellora5 {

namespace {

QDialog* makeNote(QWidget* window)
{
    auto* note = new QDialog(window);
    note->setObjectName(QStringLiteral("fitRunningNote"));
    note->setWindowTitle(QStringLiteral("Vellora"));
    note->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(note);
    layout->addWidget(new QLabel(QStringLiteral("The fit is running."), note));
    auto* stop = new QPushButton(QStringLiteral("Stop"), note);
    stop->setObjectName(QStringLiteral("cmdStopFit"));
    // Off so that Enter in the note does not press Stop; a click or Esc rejects it.
    stop->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(stop);
    layout->addLayout(row);
    // The button and Esc both reject the note.
    QObject::connect(stop, &QPushButton::clicked, note, &QDialog::reject);
    return note;
}

} // namespace

FitRunner::FitRunner(QWidget* window)
    : window_(window)
{
}

bool FitRunner::eventFilter(QObject* watched, QEvent* event)
{
    // The window stays open while the fit runs.
    if (watched == window_ && event->type() == QEvent::Close) {
        // Ignored and consumed, so the close request neither reaches the window nor closes it.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void FitRunner::run(const std::function<void()>& work, const std::function<void()>& stop)
{
    QEventLoop loop;
    std::atomic<bool> finished{false};
    // Written only by the worker and read only after the join, which orders the two accesses.
    std::exception_ptr failure;

    QApplication::setOverrideCursor(Qt::BusyCursor);
    window_->installEventFilter(this);

    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        // Queued, so the quit runs on this thread inside loop.exec; the while condition then sees
        // finished.
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });

    bool noteDue = false;
    bool stopAsked = false;
    std::unique_ptr<QDialog> note;
    QTimer noteTimer;
    noteTimer.setSingleShot(true);
    QObject::connect(&noteTimer, &QTimer::timeout, &loop, [&] {
        noteDue = true;
        loop.quit();
    });
    noteTimer.start(NoteDelay);

    const auto askStop = [&] {
        // Keeps stop to one call and skips it once the work has ended.
        if (!stopAsked && !finished) {
            stopAsked = true;
            stop();
        }
    };

    while (!finished) {
        // The note is built once, and not after a stop was asked.
        if (noteDue && !note && !stopAsked) {
            note.reset(makeNote(window_));
            QObject::connect(note.get(), &QDialog::rejected, &loop, [&] {
                askStop();
                loop.quit();
            });
            note->show();
        }
        // While the note shows, its modality keeps input from the window;
        // otherwise no user input is taken at all.
        const bool noteShown = note && note->isVisible();
        const int code = loop.exec(noteShown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        // A return of -1 is taken as the application quitting; the loop is left while the work may
        // still run, and the join below waits for it.
        if (code == -1 && !finished) {
            // The application is quitting: end the fit and wait for it.
            askStop();
            break;
        }
    }
    worker.join();

    note.reset();
    window_->removeEventFilter(this);
    QApplication::restoreOverrideCursor();

    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Vellora5
