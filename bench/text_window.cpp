// The floor of the start-up benchmark: what any window that shows text in
// the program's two faces pays, whatever else it does. An empty window of the
// home window's client size, with one label in Comic Sans MS 13 px and one in
// Times New Roman 27 px italic, falling back as the program's fonts do.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "ui/fonts.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ui::InstallFontSubstitutes();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Text floor"));
    window.resize(618, 271);
    QLabel comic(QStringLiteral("Niveau au choix"), &window);
    comic.setFont(ui::FormFont());
    comic.move(32, 40);
    QLabel times(QStringLiteral("(3x+2)(5x+1)+6x+4"), &window);
    times.setFont(ui::AnswerFont());
    times.move(79, 152);
    window.show();
    return QApplication::exec();
}
