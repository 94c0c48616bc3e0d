// The plug-in reader: the file is split into lines, each line into a key and its fields, every
// number checked against its range. The first fault of a line is reported with the line's
// number and the line is dropped; any fault refuses the whole plug-in.
#include "ticket/TicketPluginData.h"

#include "reslib/OrdinaryFile.h"

#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace ticket {
namespace {

// Turns the bytes of a plug-in file into a TicketPlugin, or into null and a list of problems.
// loadTicketPlugin gets the file's bytes and hands them to readTicketPlugin, which runs a fresh
// Reader over them. Reader::read wants the header first; after it readLine collects settings,
// notes, companies and drawing elements in m_data, with Fields as the cursor that the parse
// functions move along the line. Whatever is wrong in a line is thrown as a Fault and caught in
// read, which knows the line number. checkEnd then tests what only the whole file can show, and
// makeTicketPlugin takes the data last.
constexpr qsizetype kMaxFileBytes = 1024 * 1024;
// Measured on the raw bytes without the line end, before decoding, so letters outside ASCII count
// more than once and a long comment line is refused too.
constexpr qsizetype kMaxLineBytes = 2000;
constexpr int kMaxProblems = 20;
constexpr int kMaxCoordinate = kMaxPictureSide;
const QString kMagic = QStringLiteral("fareboard-ticket");
constexpr int kVersion = 1;

// The record's fields as the file names them. Never reorder: the docs list them in this order.
struct InfoField {
    // One row ties a key to the PlgInfo member it fills and to the inclusive range of its value,
    // so readLine needs no code of its own per key.
    const char* key;
    qint32 PlgInfo::*member;
    int min, max;
};
// Positions matter to the code as well: checkEnd demands the first two rows (the picture's size),
// and readLine and checkEnd take the last row for CompanyCount. A new row belongs between them.
constexpr InfoField kInfoFields[] = {
    {"PreviewWidth", &PlgInfo::PreviewWidth, 1, kMaxPictureSide},
    {"PreviewHeight", &PlgInfo::PreviewHeight, 1, kMaxPictureSide},
    {"CanDate", &PlgInfo::CanDate, 0, 9},
    {"CanTime", &PlgInfo::CanTime, 0, 9},
    {"CanRoute", &PlgInfo::CanRoute, 0, 9},
    {"CanStopName", &PlgInfo::CanStopName, 0, 9},
    {"CanBarcode", &PlgInfo::CanBarcode, 0, 9},
    {"BarcodeCount", &PlgInfo::BarcodeCount, 0, 99},
    {"RouteMax", &PlgInfo::RouteMax, 0, 9999},
    {"BarcodeMode", &PlgInfo::BarcodeMode, 0, 9},
    {"StopFrom", &PlgInfo::StopFrom, 0, 999},
    {"StopTo", &PlgInfo::StopTo, 0, 999},
    {"CompanyCount", &PlgInfo::CompanyCount, 0, 32},
};
constexpr int kInfoFieldCount = int(std::size(kInfoFields));

// A fault in a line: its text, without the line number.
struct Fault {
    QString what;
};

// Walks the fields of one line: words split by blanks, or a "quoted text" (\" and \\ inside).
class Fields {
public:
    // Keeps a reference, not a copy: the line must outlive the Fields object, so never pass a
    // temporary.
    explicit Fields(const QString& line) : m_line(line) {}

    bool atEnd() {
        skipBlanks();
        return m_pos >= m_line.size();
    }
    // Takes the next field and leaves the cursor right behind it. A missing field is a fault, but
    // a quoted one may be empty: "" gives an empty string.
    QString word(const char* what) {
        skipBlanks();
        if (m_pos >= m_line.size())
            throw Fault{QStringLiteral("%1 is missing").arg(QLatin1String(what))};
        if (m_line[m_pos] == u'"')
            return quoted(what);
        const qsizetype start = m_pos;
        while (m_pos < m_line.size() && !m_line[m_pos].isSpace())
            ++m_pos;
        return m_line.mid(start, m_pos - start);
    }
    // Both bounds are allowed values. The field goes through word(), so a quoted "12" is read as
    // 12 too, while 12px fails the conversion and is refused with the same message as a number out
    // of range.
    int number(const char* what, int min, int max) {
        const QString w = word(what);
        bool ok = false;
        const int n = w.toInt(&ok);
        if (!ok || n < min || n > max)
            throw Fault{QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
                            .arg(QLatin1String(what))
                            .arg(min)
                            .arg(max)
                            .arg(w)};
        return n;
    }
    // The rest of the line, blanks at its ends removed; a quoted text when it starts with '"'.
    QString rest(const char* what) {
        // Without a quote nothing is unescaped, and nothing left on the line gives an empty text
        // instead of a fault; callers that need a value check for it. After a quoted text only
        // blanks may follow.
        skipBlanks();
        if (m_pos < m_line.size() && m_line[m_pos] == u'"') {
            QString text = quoted(what);
            end();
            return text;
        }
        QString text = m_line.mid(m_pos).trimmed();
        m_pos = m_line.size();
        return text;
    }
    void end() {
        if (!atEnd())
            throw Fault{QStringLiteral("unexpected \"%1\" at the end of the line")
                            .arg(m_line.mid(m_pos).left(40))};
    }

private:
    void skipBlanks() {
        while (m_pos < m_line.size() && m_line[m_pos].isSpace())
            ++m_pos;
    }
    QString quoted(const char* what) {
        QString text;
        // Starts on the opening quote and steps over it. On success the cursor is left behind the
        // closing quote, ready for the next field.
        for (++m_pos; m_pos < m_line.size(); ++m_pos) {
            const QChar c = m_line[m_pos];
            if (c == u'"') {
                ++m_pos;
                return text;
            }
            // A backslash is dropped and the character after it taken as it stands, so a\"b gives
            // a"b and \n gives a plain n. As the line's last character it has nothing to escape
            // and is kept, and the missing quote is then the fault.
            if (c == u'\\' && m_pos + 1 < m_line.size())
                ++m_pos;
            text += m_line[m_pos];
        }
        throw Fault{QStringLiteral("%1: the quote is not closed").arg(QLatin1String(what))};
    }

    const QString& m_line;
    qsizetype m_pos = 0;
};

// A date pattern: Qt's letters y, M and d (ddd: the weekday), any other text as it stands,
// or "era" alone. Other ASCII letters are refused, so that no time or locale field slips in.
void checkDateFormat(const QString& format) {
    if (format == u"era")
        return;
    // Remembers whether a date letter was met: "yyyy/MM/dd" passes, while "--" or an empty form is
    // refused below because it would print the same for every date.
    bool field = false;
    for (const QChar c : format) {
        if (c == u'y' || c == u'M' || c == u'd')
            field = true;
        else if (c.isLetter() && c.unicode() < 0x80)
            throw Fault{QStringLiteral("a date form holds only y, M and d, or is \"era\", not "
                                       "\"%1\"")
                            .arg(format.left(40))};
        else if (c == u'\'')
            throw Fault{QStringLiteral("no quotes in a date form")};
    }
    if (!field)
        throw Fault{QStringLiteral("the date form \"%1\" holds no y, M or d").arg(format.left(40))};
}

// Splits a text into fixed pieces and fields in their order. For a{ticket:4}b the brace at 1 finds
// its partner at 10, the inside is "ticket:4", and the result is fixed "a", Ticket with width 4,
// fixed "b". An empty text gives an empty template, which is no fault here.
Template parseTemplate(const QString& s) {
    static const struct {
        const char* name;
        TemplatePiece::Field field;
        bool number;
    } kNames[] = {
        {"stop", TemplatePiece::Field::Stop, false},
        {"date", TemplatePiece::Field::Date, false},
        {"time", TemplatePiece::Field::Time, false},
        {"route", TemplatePiece::Field::Route, true},
        {"ticket", TemplatePiece::Field::Ticket, true},
        {"index", TemplatePiece::Field::Index, true},
        {"company", TemplatePiece::Field::Company, false},
    };
    Template t;
    QString fixed;
    int fields = 0;
    // Fixed characters gather in `fixed` until a field or the end of the text; this turns them
    // into one piece. It has to run before a field is pushed, or the text would land behind the
    // field it precedes.
    auto flush = [&] {
        if (!fixed.isEmpty())
            t.push_back({TemplatePiece::Field::Fixed, fixed, 0, {}});
        fixed.clear();
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Doubled braces are tested before single ones, so {{ and }} become one literal brace each
        // and never open or close a field. The extra step skips the second brace.
        if ((c == u'{' || c == u'}') && i + 1 < s.size() && s[i + 1] == c) {
            fixed += c;
            ++i;
            continue;
        }
        if (c == u'}')
            throw Fault{QStringLiteral("a lone \"}\" in the text (write \"}}\")")};
        if (c != u'{') {
            fixed += c;
            continue;
        }
        const qsizetype close = s.indexOf(u'}', i);
        if (close < 0)
            throw Fault{QStringLiteral("a \"{\" without its \"}\"")};
        const QString inside = s.mid(i + 1, close - i - 1);
        const QString name = inside.section(u':', 0, 0);
        const bool hasWidth = inside.contains(u':');
        TemplatePiece piece;
        bool known = false;
        for (const auto& n : kNames) {
            if (name != QLatin1String(n.name))
                continue;
            known = true;
            piece.field = n.field;
            if (hasWidth && n.field == TemplatePiece::Field::Date) {
                // Cut at the first colon only, so the date form may hold colons itself, as in
                // {date:yyyy:MM}.
                piece.format = inside.mid(inside.indexOf(u':') + 1);
                checkDateFormat(piece.format);
            } else if (hasWidth) {
                bool ok = false;
                // Everything behind the first colon must be the number: {ticket:} and {ticket:4:2}
                // both fail the conversion. The field's kind is tested before the range, so
                // {stop:4} is told that it takes no width.
                piece.width = inside.section(u':', 1).toInt(&ok);
                if (!n.number)
                    throw Fault{QStringLiteral("{%1} takes no width").arg(name)};
                if (!ok || piece.width < 1 || piece.width > 9)
                    throw Fault{
                        QStringLiteral("the width in {%1} must be from 1 to 9").arg(inside)};
            }
        }
        if (!known)
            throw Fault{QStringLiteral("unknown field {%1}").arg(inside)};
        // Only fields count towards the limit; fixed text and doubled braces do not.
        if (++fields > kMaxFieldsPerTemplate)
            throw Fault{
                QStringLiteral("more than %1 fields in one text").arg(kMaxFieldsPerTemplate)};
        flush();
        t.push_back(piece);
        i = close;
    }
    flush();
    return t;
}

Align parseAlign(const QString& w) {
    if (w == u"left")
        return Align::Left;
    if (w == u"centre" || w == u"center")
        return Align::Centre;
    if (w == u"right")
        return Align::Right;
    throw Fault{QStringLiteral("alignment must be left, centre or right, not \"%1\"").arg(w)};
}

BarcodeKind parseKind(const QString& w) {
    if (w == u"codabar" || w == u"nw7")
        return BarcodeKind::Codabar;
    if (w == u"itf")
        return BarcodeKind::Itf;
    if (w == u"code39")
        return BarcodeKind::Code39;
    if (w == u"code128")
        return BarcodeKind::Code128;
    if (w == u"qr")
        return BarcodeKind::Qr;
    throw Fault{QStringLiteral("unknown barcode kind \"%1\" (codabar, nw7, itf, code39, code128, "
                               "qr)")
                    .arg(w)};
}

// The order of the reads is the order of the fields in the file, so changing it changes the
// format. A font family with blanks in its name has to be quoted, since word() stops at the first
// blank.
Element parseText(Fields& f) {
    Element e;
    e.kind = Element::Kind::Text;
    TextElement& t = e.text;
    t.x = f.number("x", 0, kMaxCoordinate);
    t.y = f.number("y", 0, kMaxCoordinate);
    t.width = f.number("width", 1, kMaxCoordinate);
    t.height = f.number("height", 1, kMaxCoordinate);
    t.family = f.word("font family");
    t.pixelSize = f.number("pixel size", 1, kMaxTextPixels);
    const QString weight = f.word("weight");
    if (weight != u"normal" && weight != u"bold")
        throw Fault{QStringLiteral("weight must be normal or bold, not \"%1\"").arg(weight)};
    t.bold = weight == u"bold";
    t.align = parseAlign(f.word("alignment"));
    // Has to come last, because rest() takes all that is left of the line. The text may be empty.
    t.text = parseTemplate(f.rest("text"));
    return e;
}

// Serves the keys "line" and "box", which have the same fields; for a box the two points are
// opposite corners. They may come in either order, as coverage() works with absolute differences.
Element parseLine(Fields& f, bool box) {
    Element e;
    e.kind = Element::Kind::Line;
    LineElement& l = e.line;
    l.box = box;
    l.x1 = f.number("x1", 0, kMaxCoordinate);
    l.y1 = f.number("y1", 0, kMaxCoordinate);
    l.x2 = f.number("x2", 0, kMaxCoordinate);
    l.y2 = f.number("y2", 0, kMaxCoordinate);
    l.width = f.number("line width", 1, 100);
    f.end();
    return e;
}

Element parseBarcode(Fields& f) {
    Element e;
    e.kind = Element::Kind::Barcode;
    BarcodeElement& b = e.barcode;
    b.kind = parseKind(f.word("barcode kind"));
    b.x = f.number("x", 0, kMaxCoordinate);
    b.y = f.number("y", 0, kMaxCoordinate);
    b.width = f.number("width", 1, kMaxCoordinate);
    b.height = f.number("height", 1, kMaxCoordinate);
    b.value = parseTemplate(f.rest("value"));
    // Unlike a text, a barcode needs something to encode. Blanks only and "" both end up here as
    // an empty template.
    if (b.value.empty())
        throw Fault{QStringLiteral("the barcode's value is missing")};
    return e;
}

class Reader {
public:
    // Meant for one call per Reader: the faults, the flags and m_data are not reset, and m_data is
    // moved out on success. `problems` may be null; otherwise it is overwritten in either case,
    // with an empty list on success.
    std::unique_ptr<TicketPlugin> read(QByteArrayView bytes, QStringList* problems) {
        // The byte order mark is taken off first, or it would stick to the first word and the
        // header would not match.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        int lineNo = 0;
        bool sawHeader = false;
        qsizetype pos = 0;
        while (pos < bytes.size() && m_faults.size() < kMaxProblems) {
            qsizetype eol = bytes.indexOf('\n', pos);
            if (eol < 0)
                eol = bytes.size();
            QByteArrayView raw = bytes.sliced(pos, eol - pos);
            // Steps over the line feed. After a last line without one this is one past the size,
            // which still ends the loop, and a final line feed adds no empty line to the count.
            pos = eol + 1;
            ++lineNo;
            if (raw.endsWith('\r'))
                raw.chop(1);
            try {
                // Decoding comes before the test for blanks and comments, so even a comment must
                // be valid UTF-8 within the length limit. Skipped lines have been counted already,
                // which keeps the reported numbers equal to an editor's.
                const QString line = decodeLine(raw);
                const QString trimmed = line.trimmed();
                if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
                    continue;
                if (!sawHeader) {
                    checkHeader(line);
                    // Set only once checkHeader has returned. If it throws, the flag is still
                    // false and the handler below ends the reading.
                    sawHeader = true;
                    continue;
                }
                readLine(line, lineNo);
            } catch (const Fault& fault) {
                m_faults.push_back({lineNo, fault.what});
                if (!sawHeader)
                    break; // not a plug-in at all: one problem says it
            }
        }
        // Reading stops at the 20th fault; the checks of the whole file come only after a
        // reading that got to its end.
        const bool stopped = m_faults.size() >= kMaxProblems && pos < bytes.size();
        if (!stopped)
            checkEnd(sawHeader, lineNo);
        // The end checks name earlier lines too (the last Company line): list in line order.
        std::stable_sort(m_faults.begin(), m_faults.end(),
                         [](const LineFault& a, const LineFault& b) { return a.line < b.line; });
        QStringList listed;
        for (const LineFault& f : m_faults) {
            // The end checks can push the faults past the limit when the 20th came from the last
            // line. The list is cut here, and the closing entry below then makes it 21 long at
            // most.
            if (listed.size() == kMaxProblems)
                break;
            listed << QStringLiteral("line %1: %2").arg(f.line).arg(f.what);
        }
        if (stopped || m_faults.size() > kMaxProblems)
            listed << QStringLiteral("line %1: too many problems, reading stopped").arg(lineNo);
        if (problems)
            *problems = listed;
        if (!listed.isEmpty())
            return nullptr;
        return makeTicketPlugin(std::move(m_data));
    }

private:
    struct LineFault {
        int line = 0;
        QString what;
    };

    static QString decodeLine(QByteArrayView raw) {
        if (raw.size() > kMaxLineBytes)
            throw Fault{QStringLiteral("the line is longer than %1 bytes").arg(kMaxLineBytes)};
        if (raw.contains('\0'))
            throw Fault{QStringLiteral("not text (a zero byte)")};
        // Stateless makes a character cut off at the end of the line an error; otherwise the
        // decoder would hold the partial bytes back for a next call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The conversion runs when the result is stored as a QString, so hasError() may only be
        // asked after this.
        QString line = decoder.decode(raw);
        if (decoder.hasError())
            throw Fault{QStringLiteral("not UTF-8 text")};
        return line;
    }

    static void checkHeader(const QString& line) {
        Fields f(line);
        const QString magic = f.word("header");
        if (magic != kMagic)
            throw Fault{QStringLiteral("not a ticket plug-in (the first line must be \"%1 %2\")")
                            .arg(kMagic)
                            .arg(kVersion)};
        // Both bounds are the same, so exactly this version is accepted.
        f.number("format version", kVersion, kVersion);
        f.end();
    }

    void readLine(const QString& line, int lineNo) {
        Fields f(line);
        const QString key = f.word("key");
        for (int i = 0; i < kInfoFieldCount; ++i) {
            if (key != QLatin1String(kInfoFields[i].key))
                continue;
            if (m_seen[i])
                throw Fault{QStringLiteral("%1 is given twice").arg(key)};
            // Given, even when its value is refused: it is not missing as well.
            m_seen[i] = true;
            const int n = f.number(kInfoFields[i].key, kInfoFields[i].min, kInfoFields[i].max);
            f.end();
            // Reached only when the value is in range and nothing follows it. A refused line
            // leaves the record's member as it was, which m_stored lets checkEnd tell apart.
            m_data.info.*kInfoFields[i].member = n;
            m_stored[i] = true;
            return;
        }
        if (key == u"Note") {
            const QString text = f.rest("note");
            // Each Note line becomes one line of the notes. The flag is used instead of testing
            // for empty notes, so that an empty first Note still counts: an empty one and then "b"
            // give a blank line above b.
            if (m_hasNote)
                m_data.notes += u'\n';
            m_data.notes += text;
            m_hasNote = true;
            return;
        }
        if (key == u"Company") {
            const QString name = f.rest("company name");
            if (name.isEmpty())
                throw Fault{QStringLiteral("the company name is missing")};
            // The limit is CompanyCount's own maximum: 32 names are taken and the 33rd is refused,
            // since no valid count could match it.
            if (m_data.companies.size() >= kInfoFields[kInfoFieldCount - 1].max)
                throw Fault{QStringLiteral("too many companies")};
            m_data.companies << name;
            m_lastCompanyLine = lineNo;
            return;
        }
        Element e;
        if (key == u"text")
            e = parseText(f);
        else if (key == u"line" || key == u"box")
            e = parseLine(f, key == u"box");
        else if (key == u"barcode")
            e = parseBarcode(f);
        else
            throw Fault{QStringLiteral("unknown key \"%1\"").arg(key.left(40))};
        // Checked after parsing, so a malformed line reports its own fault first. A barcode is
        // counted only when there is still room for an element.
        if (int(m_data.elements.size()) >= kMaxElements)
            throw Fault{QStringLiteral("more than %1 drawing elements").arg(kMaxElements)};
        if (e.kind == Element::Kind::Barcode && ++m_barcodes > kMaxBarcodes)
            throw Fault{QStringLiteral("more than %1 barcodes").arg(kMaxBarcodes)};
        // Kept so that checkCoverage can name the line after the reading is over.
        e.fileLine = lineNo;
        m_data.elements.push_back(std::move(e));
    }

    void checkEnd(bool sawHeader, int lineNo) {
        if (!sawHeader) {
            if (m_faults.empty())
                m_faults.push_back(
                    {qMax(lineNo, 1), QStringLiteral("empty, not a ticket plug-in")});
            return;
        }
        // Rows 0 and 1, PreviewWidth and PreviewHeight, are the only keys that must be given.
        // m_seen is asked, not m_stored, so a refused value is not reported as missing too.
        for (int i = 0; i < 2; ++i)
            if (!m_seen[i])
                m_faults.push_back(
                    {lineNo,
                     QStringLiteral("%1 is missing").arg(QLatin1String(kInfoFields[i].key))});
        const qint32 count = m_data.info.CompanyCount;
        checkCoverage();
        // A refused CompanyCount line is its own fault; the count is not compared then.
        const int last = kInfoFieldCount - 1;
        // With no CompanyCount line at all the record's initial value is compared. The fault is
        // put on the last accepted Company line, or on the file's last line when there is none.
        if (count != m_data.companies.size() && !(m_seen[last] && !m_stored[last]))
            m_faults.push_back({m_lastCompanyLine ? m_lastCompanyLine : lineNo,
                                QStringLiteral("CompanyCount is %1 but %2 Company lines follow")
                                    .arg(count)
                                    .arg(m_data.companies.size())});
    }

    // The drawing's work grows with the pixels the elements cover: at most kMaxCoverage
    // pictures' area in all, each box counted inside the picture, a line by its length.
    void checkCoverage() {
        const PlgInfo& info = m_data.info;
        // Without a usable picture size there is no area to measure against, and the size has its
        // own fault.
        if (info.PreviewWidth <= 0 || info.PreviewHeight <= 0)
            return;
        const QRect picture(0, 0, info.PreviewWidth, info.PreviewHeight);
        // Widened before multiplying, so the product is not computed in 32 bits.
        const qint64 allowed = qint64(kMaxCoverage) * info.PreviewWidth * info.PreviewHeight;
        qint64 covered = 0;
        for (const Element& e : m_data.elements) {
            covered += coverage(e, picture);
            // The sum runs in file order, so the line named is the element that crossed the limit.
            // One such fault is enough; reaching the limit exactly is allowed.
            if (covered > allowed) {
                m_faults.push_back(
                    {e.fileLine,
                     QStringLiteral("the elements up to here cover %1 pixels, more than "
                                    "%2 times the picture (%3)")
                         .arg(covered)
                         .arg(kMaxCoverage)
                         .arg(allowed)});
                return;
            }
        }
    }
    // Texts and barcodes count only their part inside the picture: in one of 400 by 200, a box of
    // 500 by 100 at (100, 150) is cut to 300 by 50, so 15000 pixels. One wholly outside counts 0.
    static qint64 coverage(const Element& e, const QRect& picture) {
        auto area = [&](int x, int y, int w, int h) {
            const QRect r = QRect(x, y, w, h).intersected(picture);
            return qint64(r.width()) * r.height();
        };
        switch (e.kind) {
        case Element::Kind::Text:
            return area(e.text.x, e.text.y, e.text.width, e.text.height);
        case Element::Kind::Barcode:
            return area(e.barcode.x, e.barcode.y, e.barcode.width, e.barcode.height);
        case Element::Kind::Line: {
            const LineElement& l = e.line;
            const qint64 dx = qAbs(l.x2 - l.x1), dy = qAbs(l.y2 - l.y1);
            // A slanted line counts its longer side, a box all four. From (0, 0) to (30, 40) with
            // width 2, a line gives (40 + 2) * 2 = 84 and a box (140 + 2) * 2 = 284. Neither is
            // clipped to the picture.
            const qint64 length = l.box ? 2 * (dx + dy) : qMax(dx, dy);
            return (length + l.width) * l.width;
        }
        }
        return 0;
    }

    PluginData m_data;
    std::vector<LineFault> m_faults;
    int m_barcodes = 0;
    bool m_seen[kInfoFieldCount] = {};   // the key's line was there
    bool m_stored[kInfoFieldCount] = {}; // and its value was taken
    bool m_hasNote = false;
    int m_lastCompanyLine = 0;
};

} // namespace

// A new Reader for each call, so nothing carries over from one plug-in to the next.
std::unique_ptr<TicketPlugin> readTicketPlugin(QByteArrayView bytes, QStringList* problems) {
    return Reader().read(bytes, problems);
}

std::unique_ptr<TicketPlugin> loadTicketPlugin(const QString& path, QStringList* problems) {
    // An ordinary file only, checked without waiting: a FIFO would block the start-up.
    const reslib::FileBytes file = reslib::readOrdinaryFile(path, kMaxFileBytes);
    if (!file.ok()) {
        const QString why =
            file.status == reslib::FileReadStatus::TooLarge
                ? QStringLiteral("%1 bytes, too large for a ticket plug-in (at most %2)")
                      .arg(file.size)
                      .arg(kMaxFileBytes)
                : reslib::fileReadProblem(file, kMaxFileBytes);
        // A fault of the whole file has no line number and carries the path instead. The load()
        // helper in mdlSeiriken.cpp looks for that path at the start and adds it to the other
        // problems.
        if (problems)
            *problems = QStringList{QStringLiteral("%1: %2").arg(path, why)};
        return nullptr;
    }
    return readTicketPlugin(file.bytes, problems);
}

} // namespace ticket
