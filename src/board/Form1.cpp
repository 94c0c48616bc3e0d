#include "board/Form1.h"

#include "board/BoardLayout.h"
#include "board/PanelArt.h"
#include "board/mdl257_000.h"
#include "reslib/Clock.h"
#include "reslib/Fonts.h"
#include "reslib/OleColor.h"
#include "reslib/WindowPlace.h"
#include "reslib/WindowRegion.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/FormLayout.h"
#include "widgets/K_Degit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWindow>

namespace {

constexpr OleColor kLabelWhite = 0x00FFFFFF;

QString indexed(const char* name, int i) {
    return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i);
}

// The object name is the control's name in the code; the accessible name says what it shows.
void nameWidget(QWidget* w, const QString& name, const QString& says) {
    w->setObjectName(name);
    w->setAccessibleName(says);
}

QLabel* makeLabel(QWidget* parent, const QRect& r, const QFont& font, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(r);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    label->setAutoFillBackground(false); // transparent over the panel
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, toQColor(kLabelWhite));
    label->setPalette(pal);
    label->hide();
    return label;
}

} // namespace

// The board takes no keys: it never takes the focus from the console, neither when it is
// clicked or dragged nor when a dialog closes.
Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setWindowTitle(QStringLiteral("Form2"));
    setFixedSize(formlayout::px(boardlayout::kWidthTwips),
                 formlayout::px(boardlayout::kHeightTwips));
    imgRes[0] = panelart::builtInPanel(devicePixelRatioF());

    // Labels first: they lie beneath the cells where the two touch.
    createLabels();
    createCells();
    createClock();
    createStrip();
    // Last, so that the font database, filling on a thread meanwhile, is asked as late as can
    // be.
    applyLabelFace();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
}

Form1::~Form1() = default;

// The ticket-number labels in their face's stand-in; their face, whose letter spacing is
// measured, comes with applyLabelFace().
void Form1::createLabels() {
    const QFont labelFont = fonts::specFont(QStringLiteral("KLabel2"), 9.75);
    lblSeiriNum[0] =
        makeLabel(this, boardlayout::toPixels(boardlayout::kSpareLabel),
                  fonts::specFont(QStringLiteral("ナギサ角字"), 12.75, true), QStringLiteral("１"));
    nameWidget(lblSeiriNum[0], indexed("lblSeiriNum", 0), tr("予備の整理券番号"));
    for (int n = 1; n <= boardlayout::kCellCount; ++n) {
        lblSeiriNum[n] = makeLabel(this, boardlayout::labelRect(n), labelFont, QString());
        nameWidget(lblSeiriNum[n], indexed("lblSeiriNum", n), tr("整理券番号 %1").arg(n));
    }
}

// The face of labels 1..50, resolved and measured once for all of them.
void Form1::applyLabelFace() {
    const QFont face = mdl257_000::labelFace(fonts::specFont(QStringLiteral("KLabel2"), 9.75),
                                             QStringLiteral("KLabel2"));
    for (int n = 1; n <= boardlayout::kCellCount; ++n)
        lblSeiriNum[n]->setFont(face);
}

// The board's cells come from its stored layout, which holds only what differs from a new
// cell's defaults: they show their plain background until start-up writes their values.
void Form1::createCells() {
    Degit[0] = new K_Degit(this);
    Degit[0]->loadLayout({});
    Degit[0]->move(boardlayout::toPixels(boardlayout::kSpareCell).topLeft());
    Degit[0]->hide();
    nameWidget(Degit[0], indexed("Degit", 0), tr("予備の運賃"));
    for (int n = 1; n <= boardlayout::kCellCount; ++n) {
        auto* cell = new K_Degit(this);
        cell->loadLayout({{QStringLiteral("degitstyle"), 1}});
        cell->move(boardlayout::cellRect(n).topLeft());
        nameWidget(cell, indexed("Degit", n), tr("運賃 %1").arg(n));
        connect(cell, &K_Degit::DblClick, this, [this, n] { Degit_DblClick(n); });
        Degit[n] = cell;
    }
}

void Form1::createClock() {
    const boardlayout::TwipRect places[2] = {boardlayout::kHourCell, boardlayout::kMinuteCell};
    for (int i = 0; i < 2; ++i) {
        auto* cell = new K_Degit(this);
        cell->loadLayout({{QStringLiteral("keta"), 2}});
        cell->move(boardlayout::toPixels(places[i]).topLeft());
        cell->hide();
        nameWidget(cell, indexed("TimeDegit", i), i == 0 ? tr("時計の時") : tr("時計の分"));
        TimeDegit[i] = cell;
    }
}

void Form1::createStrip() {
    // A new strip's defaults are the board's: background 0x404040, dots 0x80C0FF.
    ChimeiCtl = new ChimeiCtl_DX(this);
    ChimeiCtl->setGeometry(boardlayout::stripRect());
    nameWidget(ChimeiCtl, QStringLiteral("ChimeiCtl"), tr("停名"));
    // The printed 次は of the built-in plate reads Next while the strip shows English.
    connect(ChimeiCtl, &ChimeiCtl_DX::languageChanged, this,
            [this] { update(panelart::printedPrefixRect()); });
}

void Form1::setPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

QImage Form1::picture() const {
    return m_picture;
}

void Form1::applyRoundRegion() {
    const QRect client = rect();
    setMask(roundRectRegion(0, 0, client.right() + 1, client.bottom() + 1, 3, 3));
}

void Form1::Timer1_Timer() {
    const QString hhmmss = appClock().now().time().toString(QStringLiteral("HH:mm:ss"));
    TimeDegit[0]->setValue(qint32(hhmmss.mid(0, 2).toInt()));
    TimeDegit[1]->setValue(qint32(hhmmss.mid(3, 2).toInt()));
}

void Form1::Degit_DblClick(int index) {
    if (index < 1 || index > boardlayout::kCellCount)
        return;
    K_Degit* source = Degit[index];
    if (!source->UserSet())
        return;
    emit cellDialogOpen(true);
    if (source->ShowSetDlg() == 1) {
        const qint16 zeroMode = source->ZeroMode();
        const qint16 shift = source->Shift();
        const qint16 fillZero = source->FillZero();
        for (int n = 1; n <= boardlayout::kCellCount; ++n) {
            K_Degit* cell = Degit[n];
            const QVariant value = cell->Value();
            cell->setShift(shift);
            cell->setFillZero(fillZero);
            cell->setZeroMode(zeroMode);
            cell->setValue(value);
        }
    }
    emit cellDialogOpen(false);
}

void Form1::GetFormInfo(mdlIniIoEx::FormInfo& info) const {
    const QPoint place = placeShown(*this);
    info.Left = formlayout::twipsOf(place.x());
    info.Top = formlayout::twipsOf(place.y());
}

void Form1::SetFormInfo(const mdlIniIoEx::FormInfo& info) {
    moveIfOnAScreen(
        *this, QPoint(formlayout::pixelsOfPlace(info.Left), formlayout::pixelsOfPlace(info.Top)));
}

void Form1::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit closeRequested();
}

void Form1::matchPanelToScreen() {
    const qreal ratio = devicePixelRatioF();
    const QImage& held = imgRes[0];
    if (held.isNull() || qFuzzyCompare(held.devicePixelRatio(), ratio))
        return;
    // Only the built-in picture is drawn again; the user's pictures are what they are.
    const qint64 old = panelart::builtInPanel(held.devicePixelRatio()).cacheKey();
    const QImage fresh = panelart::builtInPanel(ratio);
    for (QImage& image : imgRes) {
        if (image.cacheKey() == old)
            image = fresh;
    }
    if (m_picture.cacheKey() == old)
        setPicture(fresh);
}

bool Form1::event(QEvent* event) {
    // On a screen of another pixel ratio the panel's print is drawn at that ratio.
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show)
        matchPanelToScreen();
    return QWidget::event(event);
}

void Form1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    // No smoothing: on a scaled screen each pixel of the panel picture becomes a sharp block.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(0, 0, m_picture);
    if (ChimeiCtl && ChimeiCtl->showingEnglish() && !m_picture.isNull() &&
        m_picture.cacheKey() == panelart::builtInPanel(m_picture.devicePixelRatio()).cacheKey()) {
        const qreal ratio = m_picture.devicePixelRatio();
        const QRect at = panelart::printedPrefixRect();
        const QRectF from(at.x() * ratio, at.y() * ratio, at.width() * ratio, at.height() * ratio);
        p.drawImage(QRectF(at), panelart::builtInPanelWithNext(ratio), from);
    }
}

void Form1::mousePressEvent(QMouseEvent* event) {
    // Only the board's own surface is a handle: presses on a cell, a label or the strip
    // arrive here too when those widgets pass them on, and are ignored.
    if (event->button() != Qt::LeftButton || childAt(event->position().toPoint())) {
        event->ignore();
        return;
    }
    event->accept();
    if (QWindow* w = windowHandle(); w && w->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    move(event->globalPosition().toPoint() - m_dragOffset);
    event->accept();
}

void Form1::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    event->ignore();
}
