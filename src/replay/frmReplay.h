#pragma once
// replay/: the window "自動運行", the controls of the replay of a trip: the trip's clock, the
// next stop and its time, the speed, start / pause / stop, the stop to start from and the lead
// before the first departure. It works the driver of the ride in force (the replay) through
// ride/RideDriver.h only; the program's owner creates it when the console first opens it,
// connects the driver's change signal to refresh(), and gives the keyboard back to the console
// when it is closed (Esc closes it).

#include <QWidget>

class RideDriver;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

class frmReplay : public QWidget {
    Q_OBJECT

public:
    explicit frmReplay(RideDriver& replay, QWidget* parent = nullptr);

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

    RideDriver& m_replay;
    QTimer* m_tick = nullptr; // the trip's clock on show, only while the trip runs
    QList<QString> m_names;
    QList<qint64> m_times; // when the bus leaves each stop, as the list shows them
    QString m_why;
};
