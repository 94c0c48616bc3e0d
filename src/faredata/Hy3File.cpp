/*
 * Turns the bytes of a route's fare data file into stop records and back. Reading loads a bounded
 * part of the file and hands it to parseHy3, which checks each length against the bytes left.
 * Writing first encodes the whole list in memory, so a list that is refused never reaches the
 * disk. The two code page checks differ in effect: a damaged name is only noted when read, but a
 * name that cannot be encoded stops the write. Failures come back as status values in the result.
 */
#include "faredata/Hy3File.h"

#include "reslib/Cp932.h"
#include "reslib/SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace DataIo {

namespace {

constexpr char16_t kSubstitute = u'\u30FB'; // what fromCp932 gives for a broken sequence

// The casts to uchar stop a byte of 0x80 or more from being sign-extended into the high half. The
// low byte comes first: 2C 01 gives 300.
quint16 readU16(const char* p) {
    return quint16(uchar(p[0]) | (uchar(p[1]) << 8));
}

qint16 readI16(const char* p) {
    return qint16(readU16(p));
}

void appendU16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

// The range a second byte of a pair may have; 0x7F is the one gap in it.
bool isTrailByte(uchar b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

} // namespace

bool isValidCp932(const QByteArray& bytes, const QString& decoded) {
    // Walk the characters: a lead byte needs a trail byte. Among well-formed pairs only
    // 81 45 is the middle dot itself; any further U+30FB in the text is a substitute.
    qsizetype dots = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        if (!reslib::isCp932LeadByte(b))
            continue;
        if (i + 1 >= bytes.size() || !isTrailByte(uchar(bytes[i + 1])))
            return false;
        if (b == 0x81 && uchar(bytes[i + 1]) == 0x45)
            ++dots;
        // Step over the trail byte: it may itself lie in the lead byte range and would then be
        // taken for the start of another pair.
        ++i;
    }
    return decoded.count(QChar(kSubstitute)) == dots;
}

bool isCp932Encodable(const QString& text) {
    // toCp932 writes '?' for a character it cannot map; '?' is never a trail byte, so every
    // 0x3F byte of the result is either a real '?' of the text or a substitute.
    const QByteArray bytes = reslib::toCp932(text);
    return bytes.count('?') == text.count(QLatin1Char('?'));
}

Hy3Data parseHy3(const QByteArray& bytes) {
    Hy3Data d;
    const qint64 size = bytes.size();
    const char* const base = bytes.constData();
    d.fileBytes = size;
    if (size < 2) {
        // No complete count: an empty file holds no stops; a single byte is a cut-off count.
        d.status = size == 0 ? Hy3Status::Ok : Hy3Status::Truncated;
        d.usedBytes = 0;
        return d;
    }
    d.count = readI16(base);
    qint64 pos = 2;
    d.usedBytes = pos;
    // The count is checked before it sizes the lists and bounds the loop.
    if (d.count < 0 || d.count > kRowCount) {
        d.status = Hy3Status::CountOutOfRange;
        return d;
    }
    d.stops.reserve(d.count);
    d.recordOffsets.reserve(d.count);
    for (int k = 1; k <= d.count; ++k) {
        if (size - pos < 2) {
            d.status = Hy3Status::Truncated;
            d.truncatedRecord = k;
            return d;
        }
        const qint64 nameLength = readU16(base + pos);
        // This one test covers the name, the ticket number and the fares, so the reads below need
        // no check of their own. A 10-byte name needs 314 bytes from `pos`.
        if (size - pos < kRecordFixedBytes + nameLength) {
            d.status = Hy3Status::Truncated;
            d.truncatedRecord = k;
            return d;
        }
        StopRecord rec;
        const QByteArray name(base + pos + 2, nameLength);
        rec.StopName = reslib::fromCp932(name);
        if (!isValidCp932(name, rec.StopName))
            d.badNameRecords.append(k);
        const char* p = base + pos + 2 + nameLength;
        rec.TicketNo = readI16(p);
        p += 2;
        for (int i = 0; i < kFareColumns; ++i, p += 2)
            rec.Fares[i] = readI16(p);
        d.stops.append(std::move(rec));
        // The offset is stored before `pos` moves on, so it points at the name length of this
        // record.
        d.recordOffsets.append(pos);
        pos += kRecordFixedBytes + nameLength;
        d.usedBytes = pos;
    }
    d.status = Hy3Status::Ok;
    return d;
}

Hy3Data readHy3File(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        Hy3Data d;
        d.status = Hy3Status::Missing;
        d.systemError =
            info.exists() ? QStringLiteral("not an ordinary file") : QStringLiteral("no such file");
        return d;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Hy3Data d;
        d.status = Hy3Status::Unreadable;
        d.systemError = file.errorString();
        return d;
    }
    const QByteArray bytes = file.read(kMaxUsedBytes);
    // The error is taken before close(), which resets the error state of the file.
    const bool failed = file.error() != QFileDevice::NoError;
    const QString error = file.errorString();
    const qint64 fullSize = file.size();
    file.close();
    if (failed) {
        Hy3Data d;
        d.status = Hy3Status::Unreadable;
        d.systemError = error;
        return d;
    }
    Hy3Data d = parseHy3(bytes);
    // parseHy3 knows only the bytes it was given; a file longer than the read limit gets its real
    // size here.
    d.fileBytes = std::max<qint64>(fullSize, bytes.size());
    return d;
}

Hy3WriteResult encodeHy3(const QList<StopRecord>& stops, QByteArray& out) {
    Hy3WriteResult result;
    if (stops.size() > kRowCount) {
        result.error = Hy3WriteError::TooManyStops;
        return result;
    }
    QByteArray bytes;
    // The 32 bytes for a name are only an estimate to save reallocations; longer names still fit.
    bytes.reserve(2 + stops.size() * (kRecordFixedBytes + 32));
    appendU16(bytes, quint16(stops.size()));
    for (qsizetype k = 0; k < stops.size(); ++k) {
        const StopRecord& rec = stops[k];
        // Checked before the conversion, which would otherwise put '?' into the file without
        // notice.
        if (!isCp932Encodable(rec.StopName)) {
            result.error = Hy3WriteError::NameNotEncodable;
            result.record = int(k + 1);
            return result;
        }
        const QByteArray name = reslib::toCp932(rec.StopName);
        // The length field has 16 bits: 65536 would be stored as 0 and the name bytes read as the
        // fields after it.
        if (name.size() > 0xFFFF) {
            result.error = Hy3WriteError::NameTooLong;
            result.record = int(k + 1);
            return result;
        }
        appendU16(bytes, quint16(name.size()));
        bytes.append(name);
        appendU16(bytes, quint16(rec.TicketNo));
        for (qint16 fare : rec.Fares)
            appendU16(bytes, quint16(fare));
    }
    out = std::move(bytes);
    return result;
}

Hy3WriteResult writeHy3File(const QString& path, const QList<StopRecord>& stops) {
    QByteArray bytes;
    Hy3WriteResult result = encodeHy3(stops, bytes);
    // An encoding error returns before `path` is touched.
    if (!result.ok())
        return result;
    const reslib::SafeWriteResult written = reslib::writeFileSafely(path, bytes);
    if (!written.ok()) {
        result.error = Hy3WriteError::CannotWrite;
        result.systemError = reslib::safeWriteProblem(written);
    }
    return result;
}

} // namespace DataIo
