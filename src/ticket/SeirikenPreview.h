#pragma once
// ticket/: the ticket preview beside the console, drawn by the chosen ticket plug-in. DispData
// asks it for the ticket of every stop it shows. The program's owner (app/Program.h) installs
// one; tests hand in a FakeSeirikenPreview.

#include <QtGlobal>

#include <functional>
#include <vector>

class SeirikenPreview {
public:
    virtual ~SeirikenPreview() = default;
    // Clears the preview and, when the preview is in use, draws the ticket of fare table row n.
    virtual void DrawPreview(qint16 n) = 0;
};

// The console's preview picture. Plug-ins are not in the program yet: until they are, the
// picture stays white and nothing is drawn on it.
class SystemSeirikenPreview : public SeirikenPreview {
public:
    void DrawPreview(qint16) override {}
};

// A preview for tests: records the rows asked for; `onDraw`, when set, runs at each request.
class FakeSeirikenPreview : public SeirikenPreview {
public:
    void DrawPreview(qint16 n) override {
        rows.push_back(n);
        if (onDraw)
            onDraw(n);
    }
    std::vector<qint16> rows;
    std::function<void(qint16)> onDraw;
};
