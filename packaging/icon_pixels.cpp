// Writes the program's icon as the pixels a window icon is made of, for the
// program to take as they are (app/main.cpp): no image decoder is loaded and
// no PNG decoded before the home window shows. Run by the build:
//
//   zorbelin_icon_pixels <icon.png> <side in pixels> <pixels out>
//
// The icon is scaled smoothly to a square of that side. The output is the
// width and the height, two 32-bit numbers, then the pixels row by row as
// premultiplied ARGB32, in the byte order of the machine that builds.

#include <QFile>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    const int side = argc == 4 ? std::atoi(argv[2]) : 0;
    if (side < 1 || side > 1024) {
        std::fprintf(stderr,
                     "usage: zorbelin_icon_pixels <icon.png> <side, 1 to 1024> <pixels out>\n");
        return 2;
    }
    const QImage icon = QImage(QString::fromLocal8Bit(argv[1]))
                            .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (icon.isNull()) {
        std::fprintf(stderr, "zorbelin_icon_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "zorbelin_icon_pixels: cannot write %s\n", argv[3]);
        return 1;
    }
    const std::uint32_t size[2] = {std::uint32_t(icon.width()), std::uint32_t(icon.height())};
    out.write(reinterpret_cast<const char*>(size), sizeof size);
    for (int y = 0; y < icon.height(); ++y) {
        out.write(reinterpret_cast<const char*>(icon.constScanLine(y)),
                  qsizetype(icon.width()) * 4);
    }
    return out.error() == QFile::NoError ? 0 : 1;
}
