#pragma once
// A ticket preview for tests: records the rows, sizes and companies asked for and draws
// `drawn` (nothing unless a test sets it); `onDraw`, when set, runs at each request.

#include "ticket/SeirikenPreview.h"

#include <functional>
#include <vector>

class FakeSeirikenPreview : public SeirikenPreview {
public:
    QImage DrawPreview(qint16 n, const DataIo::RouteState&, QSize size, int company) override {
        rows.push_back(n);
        sizes.push_back(size);
        companies.push_back(company);
        if (onDraw)
            onDraw(n);
        return drawn;
    }
    std::vector<qint16> rows;
    std::vector<QSize> sizes;
    std::vector<int> companies;
    QImage drawn;
    std::function<void(qint16)> onDraw;
};
