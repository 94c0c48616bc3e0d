/*
 * Converts widget properties between their stored QVariants and the types the widgets use, one
 * rule per Kind. On loading, the keys are first folded to lower case, then each raw value is
 * parsed and either narrowed to its kind's type or replaced by the row's default. On saving, the
 * same narrowing serves both the comparison with the default and the value put out, so the two
 * agree on type. Nothing here keeps state.
 */
#include "widgets/StoredProps.h"

#include "widgets/DegitRules.h"

#include <limits>

namespace stored {

namespace {

// The strip's rule: any integer (a numeric text included); nothing for a null value.
bool integerOrNull(const QVariant& v, qint64* n) {
    // A null number would otherwise convert successfully to 0 and hide the default.
    if (!v.isValid() || v.isNull())
        return false;
    bool ok = false;
    *n = v.toLongLong(&ok);
    return ok;
}

// The cell's rule: an integer within [low, high].
bool integerWithin(const QVariant& v, qint64 low, qint64 high, qint64* n) {
    bool ok = false;
    *n = v.toLongLong(&ok);
    return ok && *n >= low && *n <= high;
}

} // namespace

QVariant read(Kind kind, const QVariant& stored, const QVariant& missing) {
    qint64 n = 0;
    switch (kind) {
    case Kind::Color:
    case Kind::Int16:
    case Kind::Int32:
        // Out-of-range integers wrap rather than fail: 40000 as Int16 becomes -25536.
        return integerOrNull(stored, &n) ? written(kind, n) : written(kind, missing);
    case Kind::Bool:
        if (stored.isValid() && !stored.isNull() && stored.typeId() == QMetaType::Bool)
            return stored.toBool();
        return integerOrNull(stored, &n) ? QVariant(n != 0) : written(kind, missing);
    case Kind::ColorInRange:
        // The range spans signed and unsigned 32-bit forms, so -1 and 4294967295 both load, as the
        // same colour.
        return integerWithin(stored, std::numeric_limits<qint32>::min(),
                             std::numeric_limits<quint32>::max(), &n)
                   ? written(kind, n)
                   : written(kind, missing);
    case Kind::Int16InRange:
        // Here 40000 gives the default instead of wrapping.
        return integerWithin(stored, std::numeric_limits<qint16>::min(),
                             std::numeric_limits<qint16>::max(), &n)
                   ? written(kind, n)
                   : written(kind, missing);
    case Kind::AnyBool: {
        if (!stored.isValid())
            return written(kind, missing);
        bool ok = false;
        n = stored.toLongLong(&ok); // stored as -1 / 0 as well as true / false
        // A text that is no integer, such as "true", gets here with ok false and is left to
        // toBool.
        return ok ? n != 0 : stored.toBool();
    }
    case Kind::NumberOrText:
        if (!stored.isValid())
            return missing;
        if (stored.typeId() == QMetaType::QString || degit::isNumeric(stored))
            return stored;
        return stored.canConvert<QString>() ? QVariant(stored.toString()) : missing;
    }
    return missing;
}

QVariant written(Kind kind, const QVariant& value) {
    switch (kind) {
    case Kind::Color:
    case Kind::ColorInRange:
        return QVariant::fromValue(quint32(value.toLongLong()));
    case Kind::Int16:
    case Kind::Int16InRange:
        return QVariant::fromValue(qint16(value.toLongLong()));
    case Kind::Int32:
        return QVariant::fromValue(qint32(value.toLongLong()));
    case Kind::Bool:
    case Kind::AnyBool:
        return QVariant(value.toBool());
    case Kind::NumberOrText:
        return value;
    }
    return value;
}

bool isDefault(Kind kind, const QVariant& value, const QVariant& missing) {
    if (kind == Kind::NumberOrText)
        return degit::isNumberValue(value) && value.toDouble() == missing.toDouble();
    // Narrowing both sides lets a default written as a plain int match a qint16 property.
    return written(kind, value) == written(kind, missing);
}

QMap<QString, QVariant> byLowerKey(const QMap<QString, QVariant>& layout) {
    QMap<QString, QVariant> values;
    // Keys differing only in case collapse to the last in map order: "speed" overrides "Speed".
    for (auto it = layout.cbegin(); it != layout.cend(); ++it)
        values.insert(it.key().toLower(), it.value());
    return values;
}

} // namespace stored
