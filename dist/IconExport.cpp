// Writes the application icon as PNG files into an icon theme folder, one per size, as
// <folder>/<size>x<size>/apps/<name>.png. Run at build time for the installed icons.
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>

#include "res/Resources.h"

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: %s FOLDER NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QIcon icon = tessaly::res::LoadIcon(tessaly::res::IDR_MAINFRAME);
    for (qsizetype i = 3; i < args.size(); ++i) {
        const int size = args.at(i).toInt();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(1)).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, args.at(2));
        const QPixmap pixmap = icon.pixmap(size, size);
        if (size <= 0 || pixmap.size() != QSize(size, size) || !QDir().mkpath(folder) ||
            !pixmap.save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
