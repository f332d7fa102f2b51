/*
 * Starts the Qt application with the Fusion style, shows the main window maximized and returns the
 * status that the event loop ends with.
 */
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "frmMain.h"

// Command-line arguments are ignored.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    int status = 0;
    {
        // The window sits in its own block, so it is destroyed while app still exists and before
        // status is returned.
        Vellora5::frmMain window;
        // Centred at its laid-out size when restored; opens maximized.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                                   screen->availableGeometry()));
        window.showMaximized();
        status = QApplication::exec();
    }
    return status;
}
