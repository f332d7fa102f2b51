// Runs a long computation off the window's thread. The window keeps painting
// and shows a busy cursor, but takes no user input; after about a second a
// small modal note offers to stop the computation.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace Vellora5 {

class FitRunner : public QObject {
public:
    // Delay before the note shows, in milliseconds.
    static constexpr int NoteDelay = 1000;

    explicit FitRunner(QWidget* window);

    // Runs work on a worker thread and returns when it has ended; stop is called
    // on this thread when the user asks to stop. Rethrows what work threw.
    void run(const std::function<void()>& work, const std::function<void()>& stop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};

} // namespace Vellora5
