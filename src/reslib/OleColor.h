#pragma once
// Colours are kept as 32-bit 0x00BBGGRR values (red in the low byte), as the settings file
// and every colour property store them. These convert at the edge of drawing.

#include <QColor>
#include <cstdint>

using OleColor = std::uint32_t;

inline QColor toQColor(OleColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline OleColor fromQColor(const QColor& c) {
    return OleColor(c.red()) | (OleColor(c.green()) << 8) | (OleColor(c.blue()) << 16);
}
