#pragma once
// The board for the ride's tests (ride/FareDisplay.h): what each fare cell and the stop-name
// strip show, and every write in order. `onWrite`, when set, runs after each write.

#include "ride/FareDisplay.h"

#include <functional>
#include <vector>

class FakeBoard : public FareDisplay {
public:
    // What a cell shows while the lamp test lights every segment.
    static QVariant lit() { return QVariant(QStringLiteral("all segments")); }

    qint16 showLampTest(const QString& notice) override {
        name = notice;
        english.clear();
        nameMode = 0;
        for (int i = 1; i <= 50; ++i)
            cells[size_t(i)] = lit();
        wrote(QStringLiteral("lamp test:") + notice);
        return stripMode;
    }
    void showCells(const BoardCells& c) override {
        if (c.resumeClock)
            ++clockResumed;
        if (c.tsugiwaMode)
            stripMode = *c.tsugiwaMode;
        for (size_t i = 0; i < cells.size(); ++i)
            if (c.value[i].isValid())
                cells[i] = c.value[i];
        wrote(QStringLiteral("cells"));
    }
    void showStopName(const QString& n, qint16 mode, bool plain, const QString& en,
                      int alternateMs) override {
        name = n;
        english = en;
        englishMs = alternateMs;
        nameMode = plain ? qint16(0) : mode;
        stripMode = mode;
        wrote(QStringLiteral("name:") + n);
    }
    void blankBoard() override {
        name.clear();
        english.clear();
        for (int i = 1; i <= 50; ++i)
            cells[size_t(i)] = QVariant(QString());
        ++blanked;
        wrote(QStringLiteral("blank"));
    }

    // Cell i (0..50) as written; invalid before the first write.
    std::array<QVariant, 51> cells;
    // The strip: the name on it, the prefix mode it was drawn with (0 without the prefix) and
    // the mode the strip is on.
    QString name;
    // The English name shown in turn with it (empty: none), and how long each stands.
    QString english;
    int englishMs = 0;
    qint16 nameMode = 0;
    qint16 stripMode = 0;
    int clockResumed = 0;
    int blanked = 0;
    std::vector<QString> writes;
    std::function<void(const QString&)> onWrite;

private:
    void wrote(const QString& what) {
        writes.push_back(what);
        if (onWrite)
            onWrite(what);
    }
};
