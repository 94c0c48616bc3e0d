#pragma once
// replay/: the window "自動運行", the controls of the ride's drivers in two modes.
//   時刻表どおり: the replay of a trip by today's timetable: the trip's clock, the next stop and
//     its time, the speed, the stop to start from and the lead before the first departure.
//   運行情報に追従: the live follow of a real bus: the feed's address or file or folder (kept
//     with the settings), the poll interval, the buses of the feed on the route (自動 picks
//     one as the command line does), the age of the followed bus's last report, its delay
//     against the timetable, and the feed's state with its failure's reason.
// Both have the speed and start / pause / stop. It works the drivers through ride/RideDriver.h
// and the feed through LiveControls.h only; the program's owner creates it when the console
// first opens it, connects the drivers' change signals to refresh(), and gives the keyboard
// back to the console when it is closed (Esc closes it).

#include <QWidget>

#include "replay/LiveControls.h"

class RideDriver;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

class frmReplay : public QWidget {
    Q_OBJECT

public:
    // Without `follow` and `live` the window offers the replay alone.
    explicit frmReplay(RideDriver& replay, QWidget* parent = nullptr, RideDriver* follow = nullptr,
                       LiveControls* live = nullptr);

    enum class Mode { Timetable, Live };
    Mode mode() const;
    // Age and delay as the window says them: "位置情報: 12 秒前" (古い once old), "3 分遅れ",
    // "定刻", "1 分早着".
    static QString ageText(qint64 seconds, bool old);
    static QString delayText(int seconds);
    // A feed's failure, a route's refusal and a live start's failure as the window says them.
    static QString problemText(const realtime::FeedProblem& problem);
    static QString refusalText(const LiveRefusal& refusal);
    static QString failureText(const LiveFailure& failure);

    // Shows what the replay's state is; the stop list again when the route changed.
    void refresh();
    // After a Reset: the stop list, their times and whether the route can be replayed, anew.
    void routeChanged();
    // Whether the route can be replayed, looked at again (a timetable put in place or taken
    // away meanwhile); the stop chosen stays unless the stops or their times changed.
    void lookAgain();

    QLabel* lblClock = nullptr;    // the trip's clock
    QLabel* lblNext = nullptr;     // the next stop and its time
    QLabel* lblState = nullptr;    // running, waiting for an announcement, paused, ended
    QLabel* lblDuration = nullptr; // how long the trip takes in real time at the speed chosen
    QComboBox* cboSpeed = nullptr;
    QComboBox* cboFrom = nullptr; // the stop to start from
    QSpinBox* spnLead = nullptr;  // seconds before the first departure
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdPause = nullptr; // 一時停止, 再開 while paused
    QPushButton* cmdStop = nullptr;
    // The mode, and the live mode's own controls.
    QComboBox* cboMode = nullptr;
    QLineEdit* txtSource = nullptr;   // the feed's address, file or folder
    QPushButton* cmdBrowse = nullptr; // 参照...: a recorded folder or file
    QSpinBox* spnPoll = nullptr;      // seconds between fetches
    QComboBox* cboVehicle = nullptr;  // 自動, then the buses on the route
    QLabel* lblAge = nullptr;         // the age of the followed bus's last report
    QLabel* lblDelay = nullptr;       // its delay against the timetable
    QLabel* lblFeed = nullptr;        // the feed's state and a failure's reason

signals:
    // The window was closed (its close button, Esc).
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fillStops();
    void showDuration();
    void startClicked();
    void pauseClicked();
    void modeChosen();
    void showRunningMode();
    void browse(bool folder);
    // The live mode's labels and the bus list from the feed's status.
    void refreshLive();
    RideDriver& driver() const; // of the mode chosen

    RideDriver& m_replay;
    RideDriver* m_follow = nullptr;
    LiveControls* m_live = nullptr;
    QTimer* m_ageTick = nullptr; // the report's age on show, once a second while following
    bool m_opening = false;      // the live mode's 開始 waits for the feed
    LiveRefusal m_liveBlock;     // why the route in force cannot be followed, as last looked at
    LiveFailure m_liveFailure;   // why the last 開始 of the live mode failed
    QList<QWidget*> m_timetableOnly, m_liveOnly;
    QTimer* m_tick = nullptr; // the trip's clock on show, only while the trip runs
    QList<QString> m_names;
    QList<qint64> m_times; // when the bus leaves each stop, as the list shows them
    QString m_why;
};
