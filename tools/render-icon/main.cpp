// render-icon: a build tool that renders the program's SVG icon into square PNG pictures, or
// into raw pixels (OUT ending in .argb: premultiplied ARGB32, row after row) that the program
// shows as they are.
//   render-icon IN.svg OUT.png|OUT.argb SIZE
// The same renderer (Qt SVG) draws the icon in the running program, so the installed pictures
// and the windows' icon look alike.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: render-icon IN.svg OUT.png|OUT.argb SIZE\n");
        return 2;
    }
    bool ok = false;
    const int size = QByteArray(argv[3]).toInt(&ok);
    if (!ok || size < 1 || size > 4096) {
        std::fprintf(stderr, "render-icon: %s is not a size in pixels\n", argv[3]);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render-icon: %s is not a readable SVG picture\n", argv[1]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (out.endsWith(QLatin1String(".argb"))) {
        QFile file(out);
        const auto bytes = reinterpret_cast<const char*>(image.constBits());
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes, image.sizeInBytes()) != image.sizeInBytes()) {
            std::fprintf(stderr, "render-icon: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "render-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
