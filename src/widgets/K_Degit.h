#pragma once
// K_Degit: one group of seven-segment digits of the board (a fare cell, a clock half, the
// preview cell of the options window). The owner writes Value; the face shows it right-aligned
// in lit segments over the dim pattern of all segments. The text rules (ZeroMode, FillZero,
// Shift) live in widgets/DegitRules.h so that they can be tested without a display.

#include "reslib/OleColor.h"
#include "widgets/StoredProps.h"

#include <QImage>
#include <QMap>
#include <QVariant>
#include <QWidget>

class K_Degit : public QWidget {
    Q_OBJECT

public:
    explicit K_Degit(QWidget* parent = nullptr);

    OleColor BaseForeColor() const;
    void setBaseForeColor(OleColor c);
    OleColor DegitForeColor() const;
    void setDegitForeColor(OleColor c);
    qint16 FillZero() const;
    void setFillZero(qint16 n);
    qint16 ZeroMode() const;
    void setZeroMode(qint16 n);
    qint16 Shift() const;
    void setShift(qint16 n);
    qint16 Keta() const;
    void setKeta(qint16 n);
    qint16 DegitSize() const;
    void setDegitSize(qint16 n);
    qint16 DegitStyle() const;
    void setDegitStyle(qint16 n);
    // A number (qint16, qint32 or double) or a QString, returned exactly as assigned.
    QVariant Value() const;
    void setValue(const QVariant& v);
    bool UserSet() const;
    void setUserSet(bool on);
    OleColor BackColor() const;
    void setBackColor(OleColor c);
    // The native window the cell draws in (its own window is never made native).
    WId hwnd() const;

    // Opens the cell settings dialog on ZeroMode, Shift and FillZero, stores what it returns
    // without the write checks, redraws, and returns the dialog's result (1 = confirmed).
    qint32 ShowSetDlg();
    // All segments lit (true) or a blank cell (false), whatever the display rules.
    void ResetDegit(bool nMode);

    // The dialog this cell's ShowSetDlg opens: Call_dlg100 (reslib/DigitDialog.h) unless
    // replaced, as tests do to return values the real dialog never offers. nullptr restores
    // Call_dlg100.
    using SetDlgFunction = qint32 (*)(QWidget* owner, qint16 keta, qint16* zeroMode, qint16* shift,
                                      qint16* fillZero);
    void setSetDlgFunction(SetDlgFunction f);

    // Stored layout: keys compared without regard to case; defaults are not written.
    void loadLayout(const QMap<QString, QVariant>& layout);
    QMap<QString, QVariant> saveLayout() const;
    // The stored keys. Loading stores the values without the checks of the property writes,
    // except that Keta and DegitSize are kept within the size table.
    static std::span<const stored::Prop<K_Degit>> storedProps();

    // The retained face, as last drawn.
    const QImage& face() const;

    QSize sizeHint() const override;

signals:
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    // A press on a cell is the cell's own: it does not reach the owner (the board would start
    // a window drag).
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void DrawDegit();
    void applySize();

    SetDlgFunction m_setDlg = nullptr; // nullptr: Call_dlg100

    OleColor m_baseForeColor = 0x969696;
    OleColor m_degitForeColor = 0x72D2F8;
    qint16 m_fillZero = 0;
    qint16 m_zeroMode = 0;
    qint16 m_shift = 0;
    qint16 m_keta = 4;
    qint16 m_degitSize = 0;
    qint16 m_degitStyle = 0;
    QVariant m_value = qint32(0);
    bool m_userSet = true;
    OleColor m_backColor = 0x808080;
    // Fixed at creation from the system version: extra spacing in pixels and bold digits.
    int m_charExtra = 0;
    bool m_bold = true;
    QImage m_face;
};
