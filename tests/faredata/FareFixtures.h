#pragma once
// Small helpers for the fare data tests: fare data file bytes written field by field, and
// stop records made in one line.

#include "faredata/DataIo.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace fixtures {

// Bytes of a fare data file, written field by field exactly as the file lays them out.
class Bytes {
public:
    Bytes& i16(int v) {
        m_bytes.append(char(v & 0xFF));
        m_bytes.append(char((v >> 8) & 0xFF));
        return *this;
    }
    Bytes& raw(const QByteArray& b) {
        m_bytes.append(b);
        return *this;
    }
    // One record: name length, the name bytes, the ticket number, then `fares` for columns
    // 1, 2, ... and 0 for the rest of the 150.
    Bytes& record(const QByteArray& name, int ticket, std::initializer_list<int> fares = {}) {
        i16(int(name.size())).raw(name).i16(ticket);
        int n = 0;
        for (int f : fares) {
            i16(f);
            ++n;
        }
        for (; n < DataIo::kFareColumns; ++n)
            i16(0);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

inline DataIo::StopRecord stop(const QString& name, int ticket,
                               std::initializer_list<int> fares = {}) {
    DataIo::StopRecord rec;
    rec.StopName = name;
    rec.TicketNo = qint16(ticket);
    int i = 0;
    for (int f : fares)
        rec.Fares[i++] = qint16(f);
    return rec;
}

inline QString u8(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace fixtures
