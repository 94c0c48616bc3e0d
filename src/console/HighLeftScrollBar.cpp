#include "console/HighLeftScrollBar.h"

#include <QEvent>
#include <QScrollBar>

namespace {

// With an inverted appearance Qt draws the thumb and maps the keys the other way round, but
// the mouse actions (arrow buttons, trough) still step by the bar's own direction and so move
// the thumb away from the click. While a mouse button is down, the step actions are reversed.
class MouseStepReverser : public QObject {
public:
    explicit MouseStepReverser(QScrollBar* bar) : QObject(bar), m_bar(bar) {
        bar->installEventFilter(this);
        QObject::connect(bar, &QAbstractSlider::actionTriggered, this,
                         [this](int action) { reverse(action); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_bar) {
            if (event->type() == QEvent::MouseButtonPress ||
                event->type() == QEvent::MouseButtonDblClick)
                m_mouseDown = true;
            else if (event->type() == QEvent::MouseButtonRelease)
                m_mouseDown = false;
        }
        return false;
    }

private:
    void reverse(int action) {
        if (!m_mouseDown)
            return;
        int delta = 0;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            delta = m_bar->singleStep();
            break;
        case QAbstractSlider::SliderSingleStepSub:
            delta = -m_bar->singleStep();
            break;
        case QAbstractSlider::SliderPageStepAdd:
            delta = m_bar->pageStep();
            break;
        case QAbstractSlider::SliderPageStepSub:
            delta = -m_bar->pageStep();
            break;
        default:
            return;
        }
        // The slider position already holds value() + delta; the value is not yet changed.
        m_bar->setSliderPosition(m_bar->value() - delta);
    }

    QScrollBar* m_bar;
    bool m_mouseDown = false;
};

} // namespace

void setHighValueAtLeft(QScrollBar* bar) {
    bar->setInvertedAppearance(true);
    new MouseStepReverser(bar);
}
