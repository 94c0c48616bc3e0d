#pragma once
// The program's widget style: the desktop's own, with one change. Fusion draws a group box's
// frame from a picture it loads by file name at the first group box it paints, and loading a
// picture that way first asks every image format plug-in whether it reads the file: all of
// them are loaded then, the SVG library among them, a few milliseconds of the console's first
// paint. Here the same picture is read once as the PNG it is, and drawn as Fusion draws it.

#include <QPixmap>
#include <QProxyStyle>

class ProgramStyle : public QProxyStyle {
public:
    // The application's default style, changed as above.
    ProgramStyle();
    // `base` (owned), changed as above.
    explicit ProgramStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    const QPixmap& groupBoxFrame() const;

    bool m_fusion;
    mutable bool m_frameRead = false;
    mutable QPixmap m_groupBoxFrame;
};
