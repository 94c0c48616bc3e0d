// Build step: draws the built-in panel picture once and writes its pixels and a C++ source file
// that builds them into the program, so that the program shows the picture without drawing it
// (and without opening the fonts of its print) at every start.
//   panel_art_bake OUT.cpp
#include "board/PanelArt.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: panel_art_bake OUT.cpp\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage panel = panelart::drawPanel();
    // The pixels go beside the source, which includes them with the assembler's .incbin: the
    // program maps them with its file and shows them as they are, with nothing to unpack.
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString pixels = source.left(source.lastIndexOf(QLatin1Char('.'))) + ".rgb32";
    QByteArray out;
    out += "// Made by panel_art_bake from PanelArt.cpp at build time; not to be edited.\n"
           "#include <cstddef>\n\n"
           "namespace panelart {\n\n";
    out += "extern const int kBakedPanelWidth = " + QByteArray::number(panel.width()) + ";\n";
    out += "extern const int kBakedPanelHeight = " + QByteArray::number(panel.height()) + ";\n";
    out += "extern const std::size_t kBakedPanelSize = " + QByteArray::number(panel.sizeInBytes()) +
           ";\n";
    out += "extern const unsigned char kBakedPanel[];\n\n";
    out += "asm(\".section .rodata\\n\"\n"
           "    \".global _ZN8panelart11kBakedPanelE\\n\"\n"
           "    \".balign 64\\n\"\n"
           "    \"_ZN8panelart11kBakedPanelE:\\n\"\n"
           "    \".incbin \\\"" +
           QFileInfo(pixels).absoluteFilePath().toLocal8Bit() +
           "\\\"\\n\"\n"
           "    \".previous\\n\");\n\n"
           "} // namespace panelart\n";

    QFile bin(pixels);
    const QByteArray bits(reinterpret_cast<const char*>(panel.constBits()), panel.sizeInBytes());
    if (!bin.open(QIODevice::WriteOnly) || bin.write(bits) != bits.size()) {
        std::fprintf(stderr, "panel_art_bake: cannot write %s\n", qPrintable(pixels));
        return 1;
    }
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "panel_art_bake: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
