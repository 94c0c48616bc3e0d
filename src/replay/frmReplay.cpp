#include "replay/frmReplay.h"

#include "faredata/TimetableFile.h"
#include "ride/RideDriver.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString tripTime(qint64 ms) {
    return ms < 0 ? QStringLiteral("--:--:--") : DataIo::formatTimetableTime(int(ms / 1000));
}

// A span of real time as the window says it: "1時間2分3秒", "2分3秒", "3秒".
QString spanText(qint64 ms) {
    const qint64 s = (ms + 999) / 1000;
    if (s >= 3600)
        return frmReplay::tr("%1時間%2分%3秒").arg(s / 3600).arg(s / 60 % 60).arg(s % 60);
    if (s >= 60)
        return frmReplay::tr("%1分%2秒").arg(s / 60).arg(s % 60);
    return frmReplay::tr("%1秒").arg(s);
}

QString phaseText(RidePhase phase) {
    switch (phase) {
    case RidePhase::Off:
        return frmReplay::tr("停止中");
    case RidePhase::Running:
        return frmReplay::tr("運行中");
    case RidePhase::Waiting:
        return frmReplay::tr("放送の終わりを待っています");
    case RidePhase::Paused:
        return frmReplay::tr("一時停止中");
    case RidePhase::Finished:
        return frmReplay::tr("終点に着きました");
    }
    return {};
}

} // namespace

frmReplay::frmReplay(RideDriver& replay, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_replay(replay) {
    setWindowTitle(tr("自動運行"));
    auto* grid = new QGridLayout;
    lblClock = new QLabel(QStringLiteral("--:--:--"));
    QFont big = lblClock->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    lblClock->setFont(big);
    lblNext = new QLabel;
    lblState = new QLabel;
    lblState->setWordWrap(true);
    lblDuration = new QLabel;
    lblDuration->setWordWrap(true);
    cboSpeed = new QComboBox;
    for (int s : m_replay.speeds())
        cboSpeed->addItem(QStringLiteral("%1x").arg(s), s);
    cboFrom = new QComboBox;
    // Wide enough for the longest stop name with its time.
    cboFrom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    spnLead = new QSpinBox;
    spnLead->setRange(0, 3600);
    spnLead->setSuffix(tr(" 秒"));
    spnLead->setValue(m_replay.leadSeconds());
    int row = 0;
    grid->addWidget(new QLabel(tr("運行時刻")), row, 0);
    grid->addWidget(lblClock, row++, 1);
    grid->addWidget(new QLabel(tr("次の停留所")), row, 0);
    grid->addWidget(lblNext, row++, 1);
    grid->addWidget(new QLabel(tr("速度")), row, 0);
    grid->addWidget(cboSpeed, row++, 1);
    grid->addWidget(new QLabel(tr("開始停留所")), row, 0);
    grid->addWidget(cboFrom, row++, 1);
    grid->addWidget(new QLabel(tr("発車前")), row, 0);
    grid->addWidget(spnLead, row++, 1);
    cmdStart = new QPushButton(tr("開始"));
    cmdPause = new QPushButton(tr("一時停止"));
    cmdStop = new QPushButton(tr("停止"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdStart);
    buttons->addWidget(cmdPause);
    buttons->addWidget(cmdStop);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addWidget(lblDuration);
    all->addWidget(lblState);
    all->addLayout(buttons);

    m_tick = new QTimer(this);
    connect(m_tick, &QTimer::timeout, this,
            [this] { lblClock->setText(tripTime(m_replay.status().tripMs)); });
    connect(cmdStart, &QPushButton::clicked, this, &frmReplay::startClicked);
    connect(cmdPause, &QPushButton::clicked, this, &frmReplay::pauseClicked);
    connect(cmdStop, &QPushButton::clicked, this, [this] { m_replay.stop(); });
    connect(cboSpeed, &QComboBox::activated, this,
            [this](int i) { m_replay.setSpeed(cboSpeed->itemData(i).toInt()); });
    connect(cboSpeed, &QComboBox::currentIndexChanged, this, &frmReplay::showDuration);
    connect(cboFrom, &QComboBox::currentIndexChanged, this, &frmReplay::showDuration);
    connect(spnLead, &QSpinBox::valueChanged, this, [this](int s) {
        m_replay.setLeadSeconds(s);
        showDuration();
    });
    refresh();
}

void frmReplay::fillStops() {
    m_names = m_replay.stopNames();
    m_times = m_replay.stopTimesMs();
    m_why.clear();
    m_replay.available(&m_why);
    cboFrom->clear();
    for (int k = 0; k < m_names.size(); ++k)
        cboFrom->addItem(
            QStringLiteral("%1 %2 %3")
                .arg(k + 1)
                .arg(m_names[k], k < m_times.size() ? tripTime(m_times[k]) : QString()));
    // Wider for longer names, so that every name and its time show whole.
    if (QLayout* l = layout()) {
        l->activate();
        if (sizeHint().width() > width())
            resize(sizeHint().width(), height());
    }
    // The stop on the board, to start from where the operator is.
    const int stop = m_replay.status().currentStop;
    if (stop >= 1 && stop <= cboFrom->count())
        cboFrom->setCurrentIndex(stop - 1);
}

void frmReplay::refresh() {
    const RideStatus s = m_replay.status();
    if (m_replay.stopNames() != m_names)
        fillStops();
    lblClock->setText(tripTime(s.tripMs));
    const bool off = s.phase == RidePhase::Off || s.phase == RidePhase::Finished;
    if (s.nextStop > 0)
        lblNext->setText(tr("%1 %2 着").arg(s.nextStopName, tripTime(s.nextStopTripMs)));
    else if (!off && s.currentStop == s.stopCount && s.stopCount == m_names.size())
        // On the last leg the bus is on its way to the terminus, where the trip ends.
        lblNext->setText(tr("%1 %2 着").arg(m_names.last(), tripTime(s.endTripMs)));
    else
        lblNext->setText(QStringLiteral("―"));
    lblState->setText(off && !m_why.isEmpty() ? m_why : phaseText(s.phase));
    // A trip under way is paused or stopped first.
    cmdStart->setEnabled(m_why.isEmpty() && off);
    cmdPause->setEnabled(!off);
    cmdPause->setText(s.phase == RidePhase::Paused ? tr("再開") : tr("一時停止"));
    cmdStop->setEnabled(!off || s.phase == RidePhase::Finished);
    const int speed = cboSpeed->findData(s.speed);
    if (speed >= 0)
        cboSpeed->setCurrentIndex(speed);
    // The trip's clock changes its second `speed` times a second, shown at most ten times.
    if ((s.phase == RidePhase::Running || s.phase == RidePhase::Waiting) && isVisible())
        m_tick->start(std::max(100, 1000 / std::max(s.speed, 1)));
    else
        m_tick->stop();
}

void frmReplay::routeChanged() {
    fillStops();
    refresh();
    showDuration();
}

void frmReplay::lookAgain() {
    if (m_replay.stopNames() != m_names || m_replay.stopTimesMs() != m_times) {
        routeChanged();
        return;
    }
    m_why.clear();
    m_replay.available(&m_why);
    refresh();
}

void frmReplay::showDuration() {
    const int from = cboFrom->currentIndex();
    const int speed = std::max(cboSpeed->currentData().toInt(), 1);
    // From the last stop there is no ride: it ends as it starts.
    if (from < 0 || from >= m_times.size() - 1) {
        lblDuration->clear();
        return;
    }
    const qint64 trip =
        m_times.last() - std::max<qint64>(m_times[from] - spnLead->value() * 1000LL, 0);
    // Speech is never sped up: a line longer than the sped-up gap holds the bus.
    lblDuration->setText(
        tr("実時間で最短 %1 (運行 %2)。放送が停留所の間より長いと、バスも運行時刻も"
           "放送の終わりを待つので、その分長くかかります。")
            .arg(spanText(trip / speed), spanText(trip)));
}

void frmReplay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    routeChanged();
    // Activated, the window takes the keys (Esc among them) at its first control.
    if (!focusWidget())
        cboSpeed->setFocus(Qt::ActiveWindowFocusReason);
}

void frmReplay::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void frmReplay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmReplay::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Coming back to the window is when a timetable put in place meanwhile is looked for.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        lookAgain();
}

void frmReplay::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_tick->stop();
}

void frmReplay::startClicked() {
    m_replay.setSpeed(cboSpeed->currentData().toInt());
    m_replay.setLeadSeconds(spnLead->value());
    QString why;
    if (!m_replay.start(cboFrom->currentIndex() + 1, &why))
        m_why = why;
    refresh();
}

void frmReplay::pauseClicked() {
    if (m_replay.status().phase == RidePhase::Paused)
        m_replay.resume();
    else
        m_replay.pause();
}
