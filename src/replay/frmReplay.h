#pragma once
// replay/: the window "自動運行", the controls of the replay of a trip: the trip's clock, the
// next stop and its time, the speed, start / pause / stop, the stop to start from and the lead
// before the first departure. It works the driver of the ride in force (the replay) through
// ride/RideDriver.h only; the program's owner creates it when the console first opens it and
// connects the driver's change signal to refresh().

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

    QLabel* lblClock = nullptr; // the trip's clock
    QLabel* lblNext = nullptr;  // the next stop and its time
    QLabel* lblState = nullptr; // running, waiting for an announcement, paused, ended
    QComboBox* cboSpeed = nullptr;
    QComboBox* cboFrom = nullptr; // the stop to start from
    QSpinBox* spnLead = nullptr;  // seconds before the first departure
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdPause = nullptr; // 一時停止, 再開 while paused
    QPushButton* cmdStop = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fillStops();
    void startClicked();
    void pauseClicked();

    RideDriver& m_replay;
    QTimer* m_tick = nullptr; // the trip's clock on show, only while the trip runs
    QList<QString> m_names;
    QString m_why;
};
