#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "frmMain.h"

// Command-line arguments are ignored: not even Qt's own options (-platform,
// -style, -reverse, ...) reach the application object.
int main(int argc, char* argv[])
{
    int programNameOnly = argc > 0 ? 1 : 0;
    QApplication app(programNameOnly, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    int status = 0;
    {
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
