/*
 * Paints the buttons in two layers: the style draws the bevel or the indicator, then the code here
 * adds the colour face or the caption. ColorButton keeps its value as a 24-bit colour, and a
 * change brings both a repaint and a signal. The wrapping radio button and check box share
 * paintWrapped(). Captions go through captiontext, except where CaptionLabel hands a picture or
 * rich text back to QLabel.
 */
#include "widgets/FormControls.h"

#include "widgets/CaptionText.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {}

void ColorButton::setFaceColor(OleColor c) {
    // The top byte is dropped before the comparison, so 0x010000FF and 0x000000FF count as the
    // same colour.
    c &= 0x00FFFFFF;
    if (c == m_face)
        return;
    // Stored before the signal goes out, so a slot that reads faceColor() sees the new value; one
    // that writes the same colour back stops at the check above.
    m_face = c;
    update();
    emit faceColorChanged(c);
}

void ColorButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    opt.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, opt);
    // The face inside the bevel is the colour itself, exactly.
    const int inset = 3;
    p.fillRect(rect().adjusted(inset, inset, -inset, -inset), toQColor(m_face));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // One pixel inside the face, and drawn after the fill, which would otherwise cover it.
        focus.rect = rect().adjusted(inset + 1, inset + 1, -inset - 1, -inset - 1);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

PushOptionButton::PushOptionButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    setCheckable(true);
    setAutoExclusive(false);
}

void PushOptionButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButtonBevel, opt);
    QRect textRect = rect().adjusted(3, 2, -3, -2);
    if (isDown() || isChecked())
        textRect.translate(1, 1);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    captiontext::draw(p, textRect, caption, font(), Qt::AlignCenter);
}

namespace {

// The indicator as the style draws it, then the caption wrapped in the rest of the width.
void paintWrapped(QAbstractButton* button, QStyle::ControlElement element,
                  QStyle::SubElement contents) {
    QStylePainter p(button);
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (button->isDown())
        opt.state |= QStyle::State_Sunken;
    const QString caption = button->text();
    // Drawn while opt.text is still empty, so the style paints the indicator alone and not a
    // second caption under the wrapped one.
    p.drawControl(element, opt);
    opt.text = caption;
    QRect textRect = button->style()->subElementRect(contents, &opt, button);
    // Only the left edge comes from the style; the others are the widget's own. QRect edges are
    // inclusive, hence the -1: a height of 30 gives bottom 29.
    textRect.setTop(0);
    textRect.setBottom(button->height() - 1);
    textRect.setRight(button->width() - 1);
    p.setPen(button->palette().color(button->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                     QPalette::WindowText));
    captiontext::draw(p, textRect, caption, button->font(), Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

WrapRadioButton::WrapRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {}

void WrapRadioButton::paintEvent(QPaintEvent*) {
    paintWrapped(this, QStyle::CE_RadioButton, QStyle::SE_RadioButtonContents);
}

bool WrapRadioButton::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

WrapCheckBox::WrapCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

void WrapCheckBox::paintEvent(QPaintEvent*) {
    paintWrapped(this, QStyle::CE_CheckBox, QStyle::SE_CheckBoxContents);
}

bool WrapCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CaptionLabel::setBlankHolder(QWidget* holder) {
    m_holder = holder;
    update();
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
    if (!pixmap().isNull() || textFormat() == Qt::RichText) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    // QLabel's own painting is bypassed here, so a frame style set on the label shows only through
    // this call.
    drawFrame(&p);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    if (m_holder) {
        // Both origins are taken in window coordinates and subtracted, which puts the holder in
        // the label's own: holder at (120, 50) and label at (100, 40) give (20, 10). mapTo() needs
        // the holder to lie in the same window.
        const QRect holder(m_holder->mapTo(window(), QPoint()) - mapTo(window(), QPoint()),
                           m_holder->size());
        captiontext::drawPlaced(p, contentsRect(),
                                captiontext::aroundHolder(text(), font(), contentsRect(), holder),
                                font());
        return;
    }
    captiontext::draw(p, contentsRect(), text(), font(), alignment(), wordWrap());
}
