// The stored layouts of the two display widgets, key by key: what a loaded value reads as and
// what saveLayout writes back for it, with the exact QVariant type.
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/K_Degit.h"

#include <QDebug>
#include <QPoint>
#include <QSet>
#include <gtest/gtest.h>

namespace {

struct LoadCase {
    const char* key;
    QVariant loaded;
    // What saveLayout writes under `key` after loading only `loaded`; invalid: nothing at all.
    QVariant saved;
    const char* label;
};

// A 16-bit number as a QVariant (a qint16 argument alone would make an int).
QVariant i16(qint16 n) {
    return QVariant::fromValue(n);
}

// A layout as text, types included, so that a qint16 5 and an int 5 differ.
std::string describe(const QMap<QString, QVariant>& layout) {
    QString text;
    QDebug out(&text);
    for (auto it = layout.cbegin(); it != layout.cend(); ++it)
        out << it.key() << it.value();
    return text.toStdString();
}

// Loads each case's one value under its key spelt in lower and in upper case; every other key
// is then missing and reads its default, which is not written. The cases must name only the
// widget's stored keys and write each of them at least once.
template <class W> void expectLoadedThenSaved(const std::vector<LoadCase>& cases) {
    QSet<QString> keys, writtenKeys;
    for (const stored::Prop<W>& row : W::storedProps())
        keys.insert(QString::fromLatin1(row.key));
    for (const LoadCase& c : cases) {
        EXPECT_TRUE(keys.contains(QString::fromLatin1(c.key))) << c.key << " is no stored key";
        if (c.saved.isValid())
            writtenKeys.insert(QString::fromLatin1(c.key));
    }
    EXPECT_EQ(writtenKeys, keys) << "every stored key needs a case that writes it";
    for (const LoadCase& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        QMap<QString, QVariant> expected;
        if (c.saved.isValid())
            expected.insert(key, c.saved);
        for (const QString& spelt : {key.toLower(), key.toUpper()}) {
            W w;
            w.loadLayout({{spelt, c.loaded}});
            EXPECT_EQ(describe(w.saveLayout()), describe(expected))
                << spelt.toStdString() << ": " << c.label;
        }
    }
}

const QVariant kNotWritten;
const QVariant kNullInt(QMetaType::fromType<int>());

} // namespace

TEST(StoredLayout, StripKeysReadAndWriteTheirKinds) {
    const std::vector<LoadCase> cases = {
        {"BackColor", 0x010203, quint32(0x010203), "a colour"},
        {"BackColor", -1, quint32(0xFFFFFF), "cut to 32 bits, then to the colour's three bytes"},
        {"BackColor", QStringLiteral("12"), quint32(12), "a numeric text"},
        {"BackColor", 0x808080, kNotWritten, "the default"},
        {"ForeColor", 0x040506, quint32(0x040506), "a colour"},
        {"Speed", 1234, i16(1234), "a number"},
        {"Speed", 70000, i16(4464), "cut to 16 bits"},
        {"Speed", QStringLiteral("fast"), kNotWritten, "not a number"},
        {"Speed", kNullInt, kNotWritten, "a null number"},
        {"ScrollStartWait", 2750, qint32(2750), "a number"},
        {"ScrollStartWait", (qint64(1) << 32) + 7, qint32(7), "cut to 32 bits"},
        {"ScrollStartWait", QVariant(), kNotWritten, "an empty value"},
        {"Mode", 3, i16(3), "a number"},
        {"Appearance", 0, i16(0), "a number"},
        {"FontMode", 4, i16(4), "a number"},
        {"FontBold", true, true, "a boolean"},
        {"FontBold", -1, true, "the stored form of true"},
        {"FontBold", 0, kNotWritten, "zero"},
        {"FontBold", QStringLiteral("true"), kNotWritten, "a text is not a boolean"},
        {"TsugiwaMode", 2, i16(2), "a number"},
        {"TsugiwaMode", 9, kNotWritten, "out of range, stored as 0 by the property write"},
        {"TsugiwaColor", 0x070809, quint32(0x070809), "a colour"},
        {"TsugiwaFontMode", 3, i16(3), "a number"},
        {"TsugiwaBold", true, true, "a boolean"},
    };
    expectLoadedThenSaved<ChimeiCtl_DX>(cases);
}

TEST(StoredLayout, DigitCellKeysReadAndWriteTheirKinds) {
    const std::vector<LoadCase> cases = {
        {"BaseForeColor", 0x010203, quint32(0x010203), "a colour"},
        {"DegitForeColor", 0x040506, quint32(0x040506), "a colour"},
        {"BackColor", 0x070809, quint32(0x070809), "a colour"},
        {"BackColor", -1, quint32(0xFFFFFFFF), "the lowest 32-bit number, kept whole"},
        {"BackColor", qint64(1) << 32, kNotWritten, "beyond 32 bits"},
        {"BackColor", qint64(INT32_MIN) - 1, kNotWritten, "below 32 bits"},
        {"BackColor", QStringLiteral("12"), quint32(12), "a numeric text"},
        {"BackColor", kNullInt, quint32(0), "a null number reads as 0"},
        {"FillZero", 2, i16(2), "a number"},
        {"ZeroMode", 1, i16(1), "a number"},
        {"ZeroMode", 9, i16(9), "loaded without the check of the property write"},
        {"ZeroMode", 70000, kNotWritten, "beyond 16 bits"},
        {"Shift", 7, i16(7), "loaded without the check against Keta"},
        {"Keta", 6, i16(6), "a number"},
        {"Keta", 99, kNotWritten, "beyond the table, read as the default"},
        {"DegitSize", 2, i16(2), "a number"},
        {"DegitSize", QStringLiteral("big"), kNotWritten, "not a number"},
        {"DegitStyle", 1, i16(1), "a number"},
        {"Value", QStringLiteral("12"), QStringLiteral("12"), "a text"},
        {"Value", QStringLiteral("0"), QStringLiteral("0"), "a text is never the default"},
        {"Value", qint32(-45), qint32(-45), "a number"},
        {"Value", 0.0, kNotWritten, "a number equal to 0"},
        {"Value", true, true, "a boolean, kept as it is"},
        {"Value", QByteArray("ab"), QStringLiteral("ab"), "other values as their text"},
        {"Value", QPoint(1, 2), kNotWritten, "a value without a text"},
        {"UserSet", false, false, "a boolean"},
        {"UserSet", 0, false, "zero"},
        {"UserSet", QStringLiteral("false"), false, "a text read as a boolean"},
        {"UserSet", QStringLiteral("0"), false, "a numeric text"},
    };
    expectLoadedThenSaved<K_Degit>(cases);
}
