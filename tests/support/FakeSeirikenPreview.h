#pragma once
// A ticket preview for tests: records the rows asked for and draws nothing; `onDraw`, when
// set, runs at each request.

#include "ticket/SeirikenPreview.h"

#include <functional>
#include <vector>

class FakeSeirikenPreview : public SeirikenPreview {
public:
    QImage DrawPreview(qint16 n, const DataIo::RouteState&, QSize, int) override {
        rows.push_back(n);
        if (onDraw)
            onDraw(n);
        return QImage();
    }
    std::vector<qint16> rows;
    std::function<void(qint16)> onDraw;
};
