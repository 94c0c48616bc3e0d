#include "reslib/Cp932.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

// One conversion descriptor per direction, opened on first use and kept for the run.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return m_cd; }
    void reset() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t m_cd;
};

Converter& encoder() {
    thread_local Converter c("CP932", "UTF-16LE");
    return c;
}

Converter& decoder() {
    thread_local Converter c("UTF-16LE", "CP932");
    return c;
}

constexpr char16_t kDecodeSubstitute = u'\u30FB';

} // namespace

namespace reslib {

QByteArray toCp932(const QString& text) {
    QByteArray out;
    if (text.isEmpty())
        return out;
    Converter& conv = encoder();
    if (!conv.valid())
        return text.toLatin1();
    conv.reset();

    const QByteArray in(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = size_t(in.size());
    out.resize(text.size() * 2 + 8);
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());

    while (inLeft > 0) {
        const size_t rc = iconv(conv.handle(), &inPtr, &inLeft, &outPtr, &outLeft);
        if (rc != size_t(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
            continue;
        }
        // Unmappable or broken UTF-16: substitute and skip one character (a surrogate pair
        // is one character).
        if (outLeft == 0) {
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
        }
        *outPtr++ = '?';
        --outLeft;
        const char16_t unit = char16_t(uchar(inPtr[0]) | (uchar(inPtr[1]) << 8));
        size_t skip = 2;
        if (QChar::isHighSurrogate(unit) && inLeft >= 4) {
            const char16_t next = char16_t(uchar(inPtr[2]) | (uchar(inPtr[3]) << 8));
            if (QChar::isLowSurrogate(next))
                skip = 4;
        }
        skip = std::min(skip, inLeft);
        inPtr += skip;
        inLeft -= skip;
        conv.reset();
    }
    out.resize(outPtr - out.data());
    return out;
}

QString fromCp932(const QByteArray& bytes) {
    QString out;
    if (bytes.isEmpty())
        return out;
    Converter& conv = decoder();
    if (!conv.valid())
        return QString::fromLatin1(bytes);
    conv.reset();

    // Every byte gives at most one UTF-16 unit.
    QByteArray buf(bytes.size() * 2 + 4, Qt::Uninitialized);
    char* inPtr = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* outPtr = buf.data();
    size_t outLeft = size_t(buf.size());

    while (inLeft > 0) {
        const size_t rc = iconv(conv.handle(), &inPtr, &inLeft, &outPtr, &outLeft);
        if (rc != size_t(-1))
            break;
        // EILSEQ (invalid) or EINVAL (cut off at the end): one substitute for the broken
        // character, then go on after it.
        if (outLeft < 2)
            break;
        *outPtr++ = char(kDecodeSubstitute & 0xFF);
        *outPtr++ = char(kDecodeSubstitute >> 8);
        outLeft -= 2;
        size_t skip = 1;
        if (errno == EILSEQ && isCp932LeadByte(uchar(inPtr[0])) && inLeft >= 2) {
            const uchar trail = uchar(inPtr[1]);
            // A lead byte with a trail byte of the double-byte range is one bad character;
            // otherwise the lead byte alone is bad and the next byte starts afresh.
            if (trail >= 0x40 && trail != 0x7F && trail <= 0xFC)
                skip = 2;
        }
        skip = std::min(skip, inLeft);
        inPtr += skip;
        inLeft -= skip;
        conv.reset();
    }
    const qsizetype units = (outPtr - buf.data()) / 2;
    out.resize(units);
    for (qsizetype i = 0; i < units; ++i)
        out[i] = QChar(char16_t(uchar(buf[2 * i]) | (uchar(buf[2 * i + 1]) << 8)));
    return out;
}

} // namespace reslib

int LenB_ASCII(const QString& text) {
    return int(reslib::toCp932(text).size());
}

QByteArray MidB_ASCII(const QString& text, int start, int count) {
    const QByteArray bytes = reslib::toCp932(text);
    if (start < 1)
        start = 1;
    if (count <= 0 || start > bytes.size())
        return {};
    return bytes.mid(start - 1, count);
}
