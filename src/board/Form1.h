#pragma once
// board/: the board window Form1 (its layout, shaping, dragging, the clock tick and the cell
// settings on a double click), the built-in panel picture (PanelArt), the positions of
// everything on the board (BoardLayout) and the model profile mdl257_000. The program's owner
// (app/Program.h) builds the board first and runs the start-up sequence around it; the other
// windows are handed the board and use the public members below. The board calls the widgets
// (K_Degit, the stop-name strip) and reslib.

#include "ride/FareDisplay.h"
#include "settings/SettingsRecords.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>

class ChimeiCtl_DX;
class K_Degit;
class QLabel;
class QTimer;

class Form1 : public QWidget, public FareDisplay {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Fare cells 1..50; cell 0 is a hidden spare.
    std::array<K_Degit*, 51> Degit{};
    // Ticket-number labels 1..50 above the cells; label 0 is a hidden spare.
    std::array<QLabel*, 51> lblSeiriNum{};
    // Clock cells: hours, minutes. Hidden in this model.
    std::array<K_Degit*, 2> TimeDegit{};
    // One-second clock timer; off unless the display-clear control starts it.
    QTimer* Timer1 = nullptr;
    // Built-in pictures: [0] the panel, [1] and [2] for backlight ON1 and ON2 (empty until the
    // model defaults fill them). The built-in panel is drawn at the screen's pixel ratio.
    std::array<QImage, 3> imgRes;
    // The stop-name strip (2100, 397, 6480 x 840 units).
    ChimeiCtl_DX* ChimeiCtl = nullptr;

    // The panel picture, drawn unscaled from the top-left corner; the rest of the window shows
    // the button-face colour.
    void setPicture(const QImage& picture);
    QImage picture() const;

    // Gives the window its rounded region, computed from the current client rectangle.
    void applyRoundRegion();

    // Hours and minutes of the clock into the two clock cells.
    void Timer1_Timer();

    // Double click on fare cell n (1..50): the cell settings dialog, then its three display
    // rules on all fifty cells.
    void Degit_DblClick(int index);

    // ---- The fare panel's view of the board (ride/FareDisplay.h). ----
    qint16 showLampTest(const QString& notice) override;
    void showCells(const BoardCells& cells) override;
    void showStopName(const QString& name, qint16 mode, bool plain, const QString& english,
                      int alternateMs) override;
    void blankBoard() override;

    // The settings file: the board's place in layout units, and back (unless no screen would
    // show the board there).
    void GetFormInfo(mdlIniIoEx::FormInfo& info) const;
    void SetFormInfo(const mdlIniIoEx::FormInfo& info);

signals:
    // The cell settings dialog opens (true) or has closed (false); the owner keeps the console
    // disabled meanwhile.
    void cellDialogOpen(bool open);

    // A close was asked of the board (the window system's close, Alt+F4). The board stays: the
    // program ends only through the console's exit question, which the owner asks.
    void closeRequested();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void createLabels();
    void applyLabelFace();
    void createCells();
    void createClock();
    void createStrip();
    // The built-in panel picture, wherever it is held, drawn again at the screen's pixel ratio.
    void matchPanelToScreen();

    QImage m_picture;
    // Moving by hand when the window system offers no move gesture.
    bool m_dragging = false;
    QPoint m_dragOffset;
};
