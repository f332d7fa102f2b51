#include <QApplication>

#include "frmMain.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    {
        Vellora5::frmMain window;
        window.showMaximized();
        status = QApplication::exec();
    }
    return status;
}
