// The yardstick of the start-up benchmark: an empty Qt Widgets window with the
// client size of the home window, and nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(618, 271);
    window.show();
    return QApplication::exec();
}
