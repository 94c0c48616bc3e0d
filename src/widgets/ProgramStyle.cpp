#include "widgets/ProgramStyle.h"

#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <qdrawutil.h>

namespace {

bool isFusion(const QStyle* style) {
    return style && style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

} // namespace

ProgramStyle::ProgramStyle() : m_fusion(isFusion(baseStyle())) {}

ProgramStyle::ProgramStyle(QStyle* base) : QProxyStyle(base), m_fusion(isFusion(baseStyle())) {}

// Fusion's group box frame, read by name as a PNG: no image format plug-in is asked. Kept by the
// style, so that it goes with the application that owns the style.
const QPixmap& ProgramStyle::groupBoxFrame() const {
    if (!m_frameRead) {
        m_frameRead = true;
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                                           "fusion_groupbox.png"),
                            "png");
        reader.setAutoDetectImageFormat(false);
        m_groupBoxFrame = QPixmap::fromImage(reader.read());
    }
    return m_groupBoxFrame;
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameGroupBox || !m_fusion || groupBoxFrame().isNull()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Fusion's own measures: below a title (or a check box) the frame starts a text line
    // lower; without either, at the top but for a small margin.
    constexpr int kTopMargin = 3;
    int top = kTopMargin;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty())
        top += qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                    option->fontMetrics.height());
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                      groupBoxFrame());
}
