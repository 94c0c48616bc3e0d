/*
 * Shows one window over one or two ride drivers and keeps its controls in step with them. The mode
 * box decides which driver the buttons work, and refresh() reads that driver's status into the
 * labels and enables or disables the controls. refreshLive() does the same for the feed's labels
 * and the bus list, while two timers redraw the clock and the report's age between signals. Clicks
 * go straight to the driver; a live start is answered later through LiveControls' signals. The
 * stop names and times last read are held as members, so a changed route is noticed by comparison.
 */
#include "replay/frmReplay.h"

#include "faredata/TimetableFile.h"
#include "realtime/HttpFeedSource.h"
#include "ride/RideDriver.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A negative time means none and shows as dashes. The milliseconds are cut off, not rounded:
// 59,999 ms is still second 59.
QString tripTime(qint64 ms) {
    return ms < 0 ? QStringLiteral("--:--:--") : DataIo::formatTimetableTime(int(ms / 1000));
}

// A span of real time as the window says it: "1時間2分3秒", "2分3秒", "3秒".
QString spanText(qint64 ms) {
    // Rounded up, so that a second once begun counts: 1 ms gives 1 second. For 3,722,001 ms it
    // gives 3723 s, shown as 1 hour, 3723 / 60 % 60 = 2 minutes and 3723 % 60 = 3 seconds.
    const qint64 s = (ms + 999) / 1000;
    if (s >= 3600)
        return frmReplay::tr("%1時間%2分%3秒").arg(s / 3600).arg(s / 60 % 60).arg(s % 60);
    if (s >= 60)
        return frmReplay::tr("%1分%2秒").arg(s / 60).arg(s % 60);
    return frmReplay::tr("%1秒").arg(s);
}

// Gives an empty text for a value outside the enumeration. A new phase needs its own case here, or
// the state label stays blank for it.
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

// The live controls are taken only together with a follow driver. So a set m_live implies a set
// m_follow, which driver() relies on when it dereferences it.
frmReplay::frmReplay(RideDriver& replay, QWidget* parent, RideDriver* follow, LiveControls* live)
    : QWidget(parent, Qt::Tool), m_replay(replay), m_follow(follow),
      m_live(follow ? live : nullptr) {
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
    // The speed itself is stored as the row's data. The rest of the code reads and finds speeds by
    // that number, not by row or by text.
    for (int s : m_replay.speeds())
        cboSpeed->addItem(QStringLiteral("%1x").arg(s), s);
    cboFrom = new QComboBox;
    // Wide enough for the longest stop name with its time.
    cboFrom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    spnLead = new QSpinBox;
    spnLead->setRange(0, 3600);
    spnLead->setSuffix(tr(" 秒"));
    // Set before valueChanged is connected below, so filling in the driver's own lead does not
    // send it back to the driver.
    spnLead->setValue(m_replay.leadSeconds());
    cboMode = new QComboBox;
    cboMode->addItem(tr("時刻表どおり"));
    cboMode->addItem(tr("運行情報に追従"));
    txtSource = new QLineEdit;
    txtSource->setPlaceholderText(tr("https://… または記録したファイル・フォルダ"));
    txtSource->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    spnPoll = new QSpinBox;
    // As --poll takes it: a feed is not asked more often than every 5 seconds.
    spnPoll->setRange(5, realtime::HttpFeedSource::kMaxPauseSeconds);
    spnPoll->setSuffix(tr(" 秒ごと"));
    spnPoll->setValue(realtime::HttpFeedSource::kDefaultPollSeconds);
    cboVehicle = new QComboBox;
    cboVehicle->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The automatic choice carries an empty id. refreshLive() keeps this row first and falls back
    // to it, and setVehicle() gets the empty id when it is picked.
    cboVehicle->addItem(tr("自動"), QString());
    lblAge = new QLabel;
    lblDelay = new QLabel;
    lblFeed = new QLabel;
    lblFeed->setWordWrap(true);
    int row = 0;
    // Adds one row to the grid, caption on the left and field on the right. Caption and field both
    // go into the given list, so that they are shown and hidden together; with nullptr the row
    // stays in both modes.
    auto add = [&](const QString& caption, QWidget* field, QList<QWidget*>* only) {
        auto* label = new QLabel(caption);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
        if (only)
            *only << label << field;
    };
    if (m_live)
        add(tr("運転方式"), cboMode, nullptr);
    else
        cboMode->hide();
    add(tr("運行時刻"), lblClock, &m_timetableOnly);
    cmdBrowse = new QPushButton(tr("参照..."));
    auto* pick = new QMenu(cmdBrowse);
    connect(pick->addAction(tr("記録したフォルダ...")), &QAction::triggered, this,
            [this] { browse(true); });
    connect(pick->addAction(tr("記録したファイル...")), &QAction::triggered, this,
            [this] { browse(false); });
    cmdBrowse->setMenu(pick);
    auto* source = new QWidget;
    auto* sourceRow = new QHBoxLayout(source);
    sourceRow->setContentsMargins(0, 0, 0, 0);
    sourceRow->addWidget(txtSource, 1);
    sourceRow->addWidget(cmdBrowse);
    add(tr("取得先"), source, &m_liveOnly);
    add(tr("取得間隔"), spnPoll, &m_liveOnly);
    add(tr("車両"), cboVehicle, &m_liveOnly);
    add(tr("次の停留所"), lblNext, nullptr);
    add(tr("位置情報"), lblAge, &m_liveOnly);
    add(tr("遅れ"), lblDelay, &m_liveOnly);
    add(tr("受信状態"), lblFeed, &m_liveOnly);
    add(tr("速度"), cboSpeed, nullptr);
    add(tr("開始停留所"), cboFrom, &m_timetableOnly);
    add(tr("発車前"), spnLead, &m_timetableOnly);
    // This label sits below the grid and not in a row of it, so add() has not listed it; without
    // this line it would stay visible in the live mode.
    m_timetableOnly << lblDuration;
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

    // Has no interval yet: refresh() starts it with one that fits the speed, 1000 ms at 1x, 200 ms
    // at 5x and 100 ms from 10x on. It reads m_replay directly, since the clock is shown in the
    // timetable mode only.
    m_tick = new QTimer(this);
    connect(m_tick, &QTimer::timeout, this,
            [this] { lblClock->setText(tripTime(m_replay.status().tripMs)); });
    m_ageTick = new QTimer(this);
    m_ageTick->setInterval(1000);
    connect(m_ageTick, &QTimer::timeout, this, &frmReplay::refreshLive);
    connect(cmdStart, &QPushButton::clicked, this, &frmReplay::startClicked);
    connect(cmdPause, &QPushButton::clicked, this, &frmReplay::pauseClicked);
    // In the live mode the driver is stopped first and the feed ended after it. m_opening is
    // cleared too, or refresh() would go on saying that the feed is being opened and keep the
    // start button disabled.
    connect(cmdStop, &QPushButton::clicked, this, [this] {
        driver().stop();
        if (mode() == Mode::Live) {
            m_opening = false;
            m_live->end();
        }
        refresh();
    });
    // activated comes only from a choice by the user, so the setCurrentIndex() in refresh() does
    // not send a speed back to the driver. The duration hangs on currentIndexChanged instead,
    // because it must follow both kinds of change.
    connect(cboSpeed, &QComboBox::activated, this,
            [this](int i) { driver().setSpeed(cboSpeed->itemData(i).toInt()); });
    connect(cboSpeed, &QComboBox::currentIndexChanged, this, &frmReplay::showDuration);
    connect(cboFrom, &QComboBox::currentIndexChanged, this, &frmReplay::showDuration);
    connect(spnLead, &QSpinBox::valueChanged, this, [this](int s) {
        m_replay.setLeadSeconds(s);
        showDuration();
    });
    connect(cboMode, &QComboBox::activated, this, &frmReplay::modeChosen);
    if (m_live) {
        txtSource->setText(m_live->source());
        connect(cboVehicle, &QComboBox::activated, this,
                [this](int i) { m_live->setVehicle(cboVehicle->itemData(i).toString()); });
        connect(m_live, &LiveControls::liveChanged, this, &frmReplay::refreshLive);
        // A successful start clears the reason left by an earlier failure. Either way the wait is
        // over, and refresh() frees the controls according to the driver's phase.
        connect(m_live, &LiveControls::began, this, [this](bool ok, const LiveFailure& why) {
            m_opening = false;
            m_liveFailure = ok ? LiveFailure{} : why;
            refresh();
        });
        // The refusal is kept because refresh() needs it each time it runs: while it is not empty,
        // the live mode's start button stays disabled and its text is the state shown.
        connect(m_live, &LiveControls::routeLooked, this, [this](const LiveRefusal& refusal) {
            m_liveBlock = refusal;
            refresh();
        });
    }
    // Comes last because it touches the widgets, both lists and the timers, and because it may
    // lead to lookAtRoute(), whose answer needs the connection to routeLooked made above.
    modeChosen();
}

// Only fills in the source field; nothing is opened or fetched until the start button is clicked.
void frmReplay::browse(bool folder) {
    // Opened window-modal without a loop of its own: the board and the console go on.
    auto* dialog = new QFileDialog(this, folder ? tr("記録したフォルダ") : tr("記録したファイル"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(folder ? QFileDialog::Directory : QFileDialog::ExistingFile);
    // The dialog begins where the field already points: in the folder itself, or in the folder
    // that holds the file. A web address does not exist as a local path, so the dialog then keeps
    // its default folder.
    const QFileInfo now(txtSource->text().trimmed());
    if (!txtSource->text().isEmpty() && now.exists())
        dialog->setDirectory(now.isDir() ? now.absoluteFilePath() : now.absolutePath());
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& path) { txtSource->setText(QDir::toNativeSeparators(path)); });
    dialog->open();
}

// Index 1 is the second item the constructor adds to cboMode, so the order of those two items
// matters. Without live controls the answer is Timetable whatever the box says.
frmReplay::Mode frmReplay::mode() const {
    return m_live && cboMode->currentIndex() == 1 ? Mode::Live : Mode::Timetable;
}

// Chosen anew at each call, so a caller must not keep the reference across a change of mode.
RideDriver& frmReplay::driver() const {
    return mode() == Mode::Live ? *m_follow : m_replay;
}

// Runs when the user picks a mode and once from the constructor. The rows are switched before the
// size is taken, because hidden rows do not count in the size hint.
void frmReplay::modeChosen() {
    const bool live = mode() == Mode::Live;
    for (QWidget* w : m_timetableOnly)
        w->setVisible(!live);
    for (QWidget* w : m_liveOnly)
        w->setVisible(live);
    // Activating the layout makes it take in the rows just shown or hidden. The height then fits
    // exactly. The live mode keeps a wider window, while the timetable mode goes back to the hint:
    // with a hint of 400 and a width of 600, live stays at 600 and timetable becomes 400.
    if (QLayout* l = layout()) {
        l->activate();
        const QSize hint = sizeHint();
        resize(std::max(hint.width(), live ? width() : 0), hint.height());
    }
    refresh();
    refreshLive();
}

// Seconds up to 119, whole minutes from 120 on, cut off and not rounded: 179 seconds still reads
// as 2 minutes.
QString frmReplay::ageText(qint64 seconds, bool old) {
    const QString age = seconds < 120 ? tr("位置情報: %1 秒前").arg(seconds)
                                      : tr("位置情報: %1 分前").arg(seconds / 60);
    return old ? age + tr(" (古い)") : age;
}

// Half a minute is added away from zero before the division, which cuts towards zero. So 29 s
// gives 59 / 60 = 0, on time; 90 s gives 120 / 60 = 2 minutes late; -30 s gives -60 / 60 = -1, one
// minute early.
QString frmReplay::delayText(int seconds) {
    // Rounded to the nearest minute, as a timetable counts it.
    const int minutes = (seconds >= 0 ? seconds + 30 : seconds - 30) / 60;
    if (minutes > 0)
        return tr("%1 分遅れ").arg(minutes);
    if (minutes < 0)
        return tr("%1 分早着").arg(-minutes);
    return tr("定刻");
}

QString frmReplay::problemText(const realtime::FeedProblem& p) {
    using realtime::FeedFault;
    // The place is put in front of file and folder faults only; the network texts further down
    // leave it out. It is empty when the problem names no place.
    const QString at = p.where.isEmpty() ? QString() : p.where + QStringLiteral(": ");
    switch (p.fault) {
    case FeedFault::None:
        return {};
    case FeedFault::NoSuchFile:
        return at + tr("ファイルがありません。");
    case FeedFault::NotAFile:
        return at + tr("読めるファイルではありません (フォルダ、FIFO、デバイスなど)。");
    case FeedFault::FileUnreadable:
        return at + tr("ファイルを読めません (%1)。").arg(p.detail);
    case FeedFault::FileTooLarge:
        return at + tr("%1 バイトあり、運行情報の上限 %2 バイトを超えています。")
                        .arg(p.number)
                        .arg(realtime::kMaxFeedBytes);
    case FeedFault::NotAFeed:
        // This one fault is split further by what the decoder found. The two size texts use the
        // same wording whether the limit was hit on reading or on decoding.
        switch (p.decode) {
        case realtime::DecodeStatus::Ok:
            return {};
        case realtime::DecodeStatus::TooLarge:
            return at + tr("%1 バイトあり、運行情報の上限 %2 バイトを超えています。")
                            .arg(p.number)
                            .arg(realtime::kMaxFeedBytes);
        case realtime::DecodeStatus::NotAFeed:
            return at + tr("GTFS-Realtime の FeedMessage ではありません (protocol buffers "
                           "の形でないか、途中で切れています)。");
        case realtime::DecodeStatus::NoHeader:
            return at + tr("GTFS-Realtime の FeedMessage ではありません (版を示すヘッダが"
                           "ありません)。");
        case realtime::DecodeStatus::TooManyEntities:
            return at + tr("エンティティが %1 を超えています。").arg(realtime::kMaxFeedEntities);
        case realtime::DecodeStatus::TooManyUpdates:
            return at + tr("停留所の時刻の更新が %1 を超える便があります。")
                            .arg(realtime::kMaxStopTimeUpdates);
        }
        // Reached only for a decode status without a case above; without it, control would fall
        // through into the text for a missing folder.
        return {};
    case FeedFault::NoSuchFolder:
        return at + tr("フォルダがありません。");
    case FeedFault::FolderUnreadable:
        return at + tr("フォルダを読めません。");
    case FeedFault::NoSnapshotInFolder:
        return at + (p.skipped.isEmpty()
                         ? tr("フォルダに GTFS-Realtime の運行情報がありません。")
                         : tr("フォルダに GTFS-Realtime の運行情報がありません (読めないファイル "
                              "%1 個を除きました)。")
                               .arg(p.skipped.size()));
    case FeedFault::BadUrl:
        return tr("取得先の URL が正しくありません (http:// か https:// で始まり、ホスト名の"
                  "あるものが必要です)。");
    case FeedFault::ConnectionRefused:
        return tr("接続を拒否されました (取得先でサーバーが動いていません)。");
    case FeedFault::HostNotFound:
        return tr("取得先のホストが見つかりません。");
    case FeedFault::NetworkError:
        return tr("通信できません (%1)。").arg(p.detail);
    case FeedFault::Timeout:
        return tr("%1 ミリ秒のうちに応答が届き終わりませんでした。").arg(p.number);
    case FeedFault::HttpError:
        return p.detail.isEmpty()
                   ? tr("サーバーがエラー HTTP %1 を返しました。").arg(p.number)
                   : tr("サーバーがエラー HTTP %1 (%2) を返しました。").arg(p.number).arg(p.detail);
    case FeedFault::RedirectRefused:
        return tr("別の方式 (%1:) への転送は受け付けません。").arg(p.detail);
    case FeedFault::RedirectNotFollowed:
        return tr("HTTP %1 の転送先をたどれませんでした。").arg(p.number);
    case FeedFault::NotAFeedAnswer:
        return tr("HTTP %1 は運行情報の応答ではありません。").arg(p.number);
    case FeedFault::DeclaredTooLarge:
        return tr("応答は %1 バイトあると示していて、運行情報の上限 %2 バイトを超えています。")
            .arg(p.number)
            .arg(realtime::kMaxFeedBytes);
    case FeedFault::AnswerTooLarge:
        return tr("応答が運行情報の上限 %1 バイトを超えました。").arg(realtime::kMaxFeedBytes);
    }
    return {};
}

// Turns each kind of refusal into one sentence. refresh() shows it for the route in force, and
// failureText() uses it when a live start failed because of the route.
QString frmReplay::refusalText(const LiveRefusal& r) {
    switch (r.kind) {
    case LiveRefusal::Kind::None:
        return {};
    case LiveRefusal::Kind::NoRoute:
        return tr("系統が設定されていません: 系統を入力して、リセットを押して下さい。");
    case LiveRefusal::Kind::NoTripFile:
        return tr("系統%1には便の照合ファイルがないので、運行情報に追従できません: ファイル %2 "
                  "がありません (fareboard-data gtfs --trip で作れます)。")
            .arg(r.route, r.path);
    case LiveRefusal::Kind::BadTripFile:
        switch (r.trip.status) {
        case DataIo::TripMatchStatus::Missing:
        case DataIo::TripMatchStatus::Unreadable:
            return tr("%1: 便の照合ファイルを読めません (%2)。").arg(r.path, r.trip.systemError);
        case DataIo::TripMatchStatus::TooLarge:
            return tr("%1: 便の照合ファイルが %2 バイトを超えています。")
                .arg(r.path)
                .arg(DataIo::kMaxTripMatchBytes);
        // All other statuses are reported by their position in the file. A field number above 0 is
        // named along with the line; otherwise only the line is.
        default:
            return r.trip.field > 0
                       ? tr("%1: 便の照合ファイルの %2 行目の %3 番目の値が正しくありません。")
                             .arg(r.path)
                             .arg(r.trip.line)
                             .arg(r.trip.field)
                       : tr("%1: 便の照合ファイルの %2 行目が正しくありません。")
                             .arg(r.path)
                             .arg(r.trip.line);
        }
    case LiveRefusal::Kind::StopCount:
        return tr("%1: 停留所が%2ありますが、系統%3の停留所は%4です。")
            .arg(r.path)
            .arg(r.tripStops)
            .arg(r.route)
            .arg(r.routeStops);
    }
    return {};
}

// Passes the route's and the feed's reasons on to the two functions above, so a failed start reads
// the same as the same trouble reported elsewhere in the window.
QString frmReplay::failureText(const LiveFailure& f) {
    switch (f.kind) {
    case LiveFailure::Kind::None:
        return {};
    case LiveFailure::Kind::NoSource:
        return tr("運行情報の取得先を入力してください");
    case LiveFailure::Kind::Route:
        return refusalText(f.route);
    case LiveFailure::Kind::Feed:
        return problemText(f.feed);
    }
    return {};
}

// Runs on each change the feed reports, on each tick of m_ageTick, and when the window is shown or
// its mode changes. It must therefore be cheap to repeat and leave the user's choice of bus alone.
void frmReplay::refreshLive() {
    if (!m_live)
        return;
    const LiveStatus st = m_live->liveStatus();
    QString feed;
    switch (st.feed) {
    case FeedState::Off:
        feed = tr("受信していません");
        break;
    case FeedState::Opening:
        feed = tr("取得先を開いています…");
        break;
    case FeedState::Waiting:
        feed = tr("最初の運行情報を待っています");
        break;
    case FeedState::Receiving:
        feed = tr("受信中");
        break;
    case FeedState::Failing:
        feed = tr("受信できません: %1").arg(problemText(st.problem));
        break;
    case FeedState::PlayedOut:
        feed = tr("記録の最後まで再生しました");
        break;
    }
    lblFeed->setText(feed);
    lblFeed->setStyleSheet(st.feed == FeedState::Failing ? QStringLiteral("color: #c00000;")
                                                         : QString());
    // A stopped follow's last position has no age that goes on counting: not shown.
    if (st.hasPosition && st.feed != FeedState::Off) {
        lblAge->setText(ageText(st.ageSeconds, st.old));
        lblAge->setStyleSheet(st.old ? QStringLiteral("color: #c00000;") : QString());
    } else {
        // "Not found yet" is said only while a feed is on and no bus is followed. A followed bus
        // without a position, or a feed that is off, gets the dash.
        lblAge->setText(st.followed.isEmpty() && st.feed != FeedState::Off
                            ? tr("位置情報: 追従する車両がまだ見つかりません")
                            : tr("位置情報: ―"));
        lblAge->setStyleSheet(QString());
    }
    lblDelay->setText(st.hasDelay ? delayText(st.delaySeconds) : QStringLiteral("―"));
    // The bus list: 自動 first, then the buses on the route, soonest at the board's stop first;
    // the choice stays on its bus while the bus is in the feed.
    const QString chosen = cboVehicle->currentData().toString();
    QStringList items{tr("自動")};
    QStringList ids{QString()};
    for (const LiveVehicle& v : st.vehicles) {
        // The id alone is shown when there is no label or when the label only repeats it;
        // otherwise both are, since two buses might bear the same label.
        QString text = v.label.isEmpty() || v.label == v.id
                           ? v.id
                           : QStringLiteral("%1 (%2)").arg(v.label, v.id);
        if (!v.tripId.isEmpty())
            text += tr("  便 %1").arg(v.tripId);
        // At most one remark is added, in this order: followed, already past, expected time. The
        // test for an empty id keeps a bus without one from counting as followed when followedId
        // is empty as well.
        if (!v.id.isEmpty() && v.id == st.followedId)
            text += tr("  追従中");
        else if (v.past)
            text += tr("  通過済み");
        else if (!v.etaText.isEmpty())
            text += tr("  %1 着予定").arg(v.etaText);
        items << text;
        ids << v.id;
    }
    // A chosen bus that has left the feed keeps a row of its own. Otherwise the box would drop
    // back to the automatic choice without the user having picked it.
    if (!chosen.isEmpty() && !ids.contains(chosen)) {
        items << tr("%1 (運行情報にありません)").arg(chosen);
        ids << chosen;
    }
    QStringList shown, shownIds;
    for (int i = 0; i < cboVehicle->count(); ++i) {
        shown << cboVehicle->itemText(i);
        shownIds << cboVehicle->itemData(i).toString();
    }
    // Rebuilding empties the box, so it is done only when a text or an id differs; this method
    // runs every second while a bus is followed.
    if (shown != items || shownIds != ids) {
        // Clearing and refilling moves the current index although the user's choice stays the
        // same, so the box's signals are held back until the block ends.
        const QSignalBlocker quiet(cboVehicle);
        cboVehicle->clear();
        for (qsizetype i = 0; i < items.size(); ++i)
            cboVehicle->addItem(items[i], ids[i]);
        // indexOf() gives -1 for an id that is not in the list, which max() turns into row 0, the
        // automatic choice.
        cboVehicle->setCurrentIndex(std::max(int(ids.indexOf(chosen)), 0));
    }
    // Starting a running timer begins its second afresh, so a report from the feed also puts off
    // the next tick. Hidden, in the timetable mode or with the feed off, there is no age to count.
    if (mode() == Mode::Live && isVisible() && st.feed != FeedState::Off)
        m_ageTick->start();
    else
        m_ageTick->stop();
}

// The names and times are replaced before the box is touched: clearing and filling it changes its
// index, which calls showDuration(), and that reads m_times. With m_names already new, a refresh()
// in between does not come back here.
void frmReplay::fillStops() {
    m_names = m_replay.stopNames();
    m_times = m_replay.stopTimesMs();
    m_why.clear();
    // The result is not used: from here on, an empty m_why is what says that the replay can start.
    m_replay.available(&m_why);
    if (m_live)
        m_live->lookAtRoute();
    cboFrom->clear();
    // A stop without a time in the list gets an empty one. The number is put in first, then name
    // and time in a single pass, so a percent sign in a stop's name is not taken for a
    // placeholder.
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
    // Stops count from 1 and rows from 0, so stop 3 selects row 2. With no stop on the board, or
    // one beyond the list, the first row stays selected.
    if (stop >= 1 && stop <= cboFrom->count())
        cboFrom->setCurrentIndex(stop - 1);
}

void frmReplay::showRunningMode() {
    // The window shows the mode of the driver under way, whoever started it (the command
    // line's --follow, or the other mode before the window was closed).
    if (!m_live)
        return;
    auto under = [](const RideDriver& d) {
        const RidePhase p = d.status().phase;
        return p != RidePhase::Off && p != RidePhase::Finished;
    };
    // The follow wins if both drivers are under way; if neither is, the user's choice stands.
    const int want = under(*m_follow) ? 1 : under(m_replay) ? 0 : cboMode->currentIndex();
    if (want == cboMode->currentIndex())
        return;
    // This does not emit activated, so modeChosen() does not run and the rows are switched here
    // instead. That also keeps refresh(), the caller, from being entered again.
    cboMode->setCurrentIndex(want);
    const bool live = want == 1;
    for (QWidget* w : m_timetableOnly)
        w->setVisible(!live);
    for (QWidget* w : m_liveOnly)
        w->setVisible(live);
    // The follow may have been started elsewhere with another source than the one in the field.
    if (live)
        txtSource->setText(m_live->source());
    if (QLayout* l = layout()) {
        l->activate();
        resize(std::max(sizeHint().width(), width()), sizeHint().height());
    }
    refreshLive();
}

// The mode is settled first, because mode() and driver() decide everything read after it. Safe to
// call at any time and as often as wanted, since it sends no command to a driver.
void frmReplay::refresh() {
    showRunningMode();
    const bool live = mode() == Mode::Live;
    const RideStatus s = driver().status();
    if (m_replay.stopNames() != m_names)
        fillStops();
    lblClock->setText(tripTime(s.tripMs));
    // A finished trip counts as off here, so a new one can be started without stopping the old one
    // first.
    const bool off = s.phase == RidePhase::Off || s.phase == RidePhase::Finished;
    if (s.nextStop > 0 && live)
        lblNext->setText(s.nextStopName); // the feed tells when, not the timetable
    else if (s.nextStop > 0)
        lblNext->setText(tr("%1 %2 着").arg(s.nextStopName, tripTime(s.nextStopTripMs)));
    else if (!off && s.currentStop == s.stopCount && s.stopCount == m_names.size())
        // On the last leg the bus is on its way to the terminus, where the trip ends.
        lblNext->setText(tr("%1 %2 着").arg(m_names.last(), tripTime(s.endTripMs)));
    else
        lblNext->setText(QStringLiteral("―"));
    // In the live mode a route that cannot be followed comes before the failure of the last start.
    // The reason is shown only while the driver is off; under way, the phase is shown instead.
    const QString why = !live                    ? m_why
                        : !m_liveBlock.isEmpty() ? refusalText(m_liveBlock)
                                                 : failureText(m_liveFailure);
    if (live && m_opening)
        lblState->setText(tr("運行情報を開いています…"));
    else
        lblState->setText(off && !why.isEmpty() ? why : phaseText(s.phase));
    // A trip under way is paused or stopped first; a failed live start may be tried again.
    cmdStart->setEnabled(off && !m_opening && (live ? m_liveBlock.isEmpty() : m_why.isEmpty()));
    const bool otherRunning = [&] {
        const RideDriver* other = live ? &m_replay : m_follow;
        if (!other)
            return false;
        const RidePhase p = other->status().phase;
        return p != RidePhase::Off && p != RidePhase::Finished;
    }();
    // The mode changes while neither driver is under way.
    cboMode->setEnabled(off && !m_opening && !otherRunning);
    // Source and interval are handed over only when a live start begins, so a change made during a
    // ride would have no effect.
    txtSource->setEnabled(off && !m_opening);
    cmdBrowse->setEnabled(off && !m_opening);
    spnPoll->setEnabled(off && !m_opening);
    cmdPause->setEnabled(!off);
    cmdPause->setText(s.phase == RidePhase::Paused ? tr("再開") : tr("一時停止"));
    cmdStop->setEnabled(!off || s.phase == RidePhase::Finished);
    // A speed that is not among the rows leaves the box as it is.
    const int speed = cboSpeed->findData(s.speed);
    if (speed >= 0)
        cboSpeed->setCurrentIndex(speed);
    // The trip's clock changes its second `speed` times a second, shown at most ten times.
    if ((s.phase == RidePhase::Running || s.phase == RidePhase::Waiting) && isVisible() && !live)
        m_tick->start(std::max(100, 1000 / std::max(s.speed, 1)));
    else
        m_tick->stop();
}

// Refills the list even if nothing differs, so the stop chosen by the user gives way to the one on
// the board. lookAgain() is the gentler way.
void frmReplay::routeChanged() {
    fillStops();
    refresh();
    showDuration();
}

// Compares the times as well, which refresh() does not: a new timetable for the same stops is
// noticed here.
void frmReplay::lookAgain() {
    if (m_replay.stopNames() != m_names || m_replay.stopTimesMs() != m_times) {
        routeChanged();
        return;
    }
    // Emptied first, so that an old reason, such as that of a failed start, does not survive if
    // available() writes nothing.
    m_why.clear();
    m_replay.available(&m_why);
    if (m_live)
        m_live->lookAtRoute();
    refresh();
}

void frmReplay::showDuration() {
    const int from = cboFrom->currentIndex();
    // At least 1, as it is divided by below and an empty box would give 0.
    const int speed = std::max(cboSpeed->currentData().toInt(), 1);
    // From the last stop there is no ride: it ends as it starts.
    if (from < 0 || from >= m_times.size() - 1) {
        lblDuration->clear();
        return;
    }
    // The clock starts the lead before the departure, but not before midnight. Leaving at 08:00:00
    // with a lead of 60 s and arriving at 09:00:00, the trip takes 3,660,000 ms, or 1 hour 1
    // minute; at 10x that is 366 s, or 6 minutes 6 seconds.
    const qint64 trip =
        m_times.last() - std::max<qint64>(m_times[from] - spnLead->value() * 1000LL, 0);
    // Speech is never sped up: a line longer than the sped-up gap holds the bus.
    lblDuration->setText(
        tr("実時間で最短 %1 (運行 %2)。放送が停留所の間より長いと、バスも運行時刻も"
           "放送の終わりを待つので、その分長くかかります。")
            .arg(spanText(trip / speed), spanText(trip)));
}

// The route may have changed while the window was hidden, so everything is read anew; this also
// restarts the timers that hideEvent() stopped, where they are needed.
void frmReplay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    routeChanged();
    refreshLive();
    // Activated, the window takes the keys (Esc among them) at its first control.
    if (!focusWidget())
        cboSpeed->setFocus(Qt::ActiveWindowFocusReason);
}

// closed() is sent only if the close was accepted. The drivers are not stopped, so a trip under
// way goes on without the window.
void frmReplay::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

// Esc goes through close() and so through closeEvent(), which sends closed() as the close button
// does. With a modifier held, it is passed on like other keys.
void frmReplay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The event comes both on gaining and on losing activation; isActiveWindow() picks out the gain.
void frmReplay::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Coming back to the window is when a timetable put in place meanwhile is looked for.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        lookAgain();
}

// The timers stay off while the window is hidden, because refresh() and refreshLive() check
// isVisible() before starting them.
void frmReplay::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_tick->stop();
    m_ageTick->stop();
}

void frmReplay::startClicked() {
    if (mode() == Mode::Live) {
        m_follow->setSpeed(cboSpeed->currentData().toInt());
        // Set before begin(), so that an answer arriving during that call clears it; set
        // afterwards, it would stay on and block the controls.
        m_opening = true;
        m_liveFailure = {};
        m_live->begin(txtSource->text().trimmed(), spnPoll->value(),
                      cboSpeed->currentData().toInt());
        refresh();
        return;
    }
    // Speed and lead are handed over before start(), so the trip begins with the values the window
    // shows.
    m_replay.setSpeed(cboSpeed->currentData().toInt());
    m_replay.setLeadSeconds(spnLead->value());
    QString why;
    // The reason for a refusal is kept in m_why, which also disables the start button until the
    // route is looked at again.
    if (!m_replay.start(cboFrom->currentIndex() + 1, &why))
        m_why = why;
    refresh();
}

// One button does both, decided by the driver's phase and not by the button's text. The text
// changes when the driver's change signal leads to refresh().
void frmReplay::pauseClicked() {
    if (driver().status().phase == RidePhase::Paused)
        driver().resume();
    else
        driver().pause();
}
