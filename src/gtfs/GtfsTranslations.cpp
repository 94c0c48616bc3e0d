/*
 * Turns translations.txt into lookup tables of stop-name texts, and makes the English stop names
 * and greeting from them. readGtfsTranslations fills one pair of tables, by stop id and by
 * Japanese name, for each of the two kept languages, and GtfsNameTranslations::of looks a stop up
 * in such a pair. gtfsEnglishName reads those tables through the feed, so they must be filled
 * first; it goes on to romanising only when the feed gives no English text. gtfsEnglishGreeting
 * works on a list of finished stop names that its caller passes in.
 */
#include "gtfs/GtfsTranslations.h"

#include "faredata/EnglishFile.h"
#include "faredata/Romaji.h"
#include "gtfs/GtfsBoard.h"
#include "gtfs/GtfsFeed.h"

#include <vector>

namespace DataIo {

namespace {

// Which of the kept languages `code` is: the reading, English, or neither.
GtfsNameTranslations* languageOf(const QString& code, GtfsTranslations& t) {
    const QString c = code.trimmed();
    if (c.compare(QLatin1String("ja-Hrkt"), Qt::CaseInsensitive) == 0)
        return &t.reading;
    // A bare prefix test on "en" would also take codes such as "eng", so a region must follow a
    // hyphen or an underscore.
    if (c.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0 ||
        c.startsWith(QLatin1String("en-"), Qt::CaseInsensitive) ||
        c.startsWith(QLatin1String("en_"), Qt::CaseInsensitive))
        return &t.english;
    return nullptr;
}

// `text` as the English file holds a name: no control characters, at most its bytes.
QString englishFileName(const QString& text) {
    QString out = text;
    // simplified() below only folds white space, so other control characters, such as a bell, have
    // to become spaces first.
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    out = out.simplified();
    // The limit is in UTF-8 bytes but chop counts UTF-16 units, hence the size is measured again
    // after each cut. A surrogate pair goes as a whole, since half of one is no character.
    while (out.toUtf8().size() > kMaxEnglishNameBytes)
        out.chop(out.size() >= 2 && out[out.size() - 1].isLowSurrogate() ? 2 : 1);
    return out.trimmed();
}

// `text` without the first of `endings` it ends in (行き, 経由), unless that is all of it.
QString withoutEnding(QString text, std::initializer_list<const char16_t*> endings) {
    text = text.trimmed();
    // At most one ending is taken off: 北浜行き gives 北浜, while a text that is just 行き stays as it is.
    for (const char16_t* e : endings) {
        const QString ending = QString::fromUtf16(e);
        if (text.endsWith(ending) && text.size() > ending.size()) {
            text.chop(ending.size());
            break;
        }
    }
    return text.trimmed();
}

} // namespace

QString GtfsNameTranslations::of(const GtfsStop& stop) const {
    const auto byId = byStopId.constFind(stop.id);
    if (byId != byStopId.constEnd())
        return *byId;
    return byName.value(stop.name);
}

bool readGtfsTranslations(const GtfsArchive& archive, GtfsTableOptions options,
                          GtfsTranslations& translations, GtfsProblem& problem,
                          qsizetype* records) {
    const QString file = QStringLiteral("translations.txt");
    if (!archive.has(file))
        return true;
    // These values index the columns array below and must keep its order.
    enum { TransId, Lang, Translation, Table, Field, Language, RecordId, FieldValue };
    const GtfsColumn columns[] = {
        {"trans_id", false},   {"lang", false},     {"translation", true}, {"table_name", false},
        {"field_name", false}, {"language", false}, {"record_id", false},  {"field_value", false}};
    std::vector<bool> present;
    // The callback looks at this vector while the table is read, so it must outlive the call. The
    // options are a copy, and the caller's own stay unchanged.
    options.present = &present;
    qsizetype count = 0;
    const bool ok = readGtfsTable(
        archive, file, columns,
        [&](const GtfsRecord& r, GtfsProblem&) {
            ++count;
            const QString text = r.text(Translation).trimmed();
            if (text.isEmpty())
                return true;
            // The header decides the form for the whole file: with both trans_id and lang present,
            // the newer columns are not looked at. In either form a later record with the same key
            // replaces the earlier one.
            if (present[TransId] && present[Lang]) {
                if (GtfsNameTranslations* into = languageOf(r.text(Lang), translations))
                    into->byName.insert(r.text(TransId), text);
                return true;
            }
            GtfsNameTranslations* into = languageOf(r.text(Language), translations);
            if (!into || r.text(Table).trimmed() != u"stops" ||
                r.text(Field).trimmed() != u"stop_name")
                return true;
            // A record with a record_id goes under that stop alone, even if it has a field_value
            // too.
            if (!r.raw(RecordId).empty())
                into->byStopId.insert(r.text(RecordId), text);
            else if (!r.raw(FieldValue).empty())
                into->byName.insert(r.text(FieldValue), text);
            return true;
        },
        problem, options);
    if (records)
        *records = count;
    return ok;
}

GtfsEnglishName gtfsEnglishName(const GtfsFeed& feed, int stop, const GtfsNameReader& read) {
    const GtfsStop& s = feed.stops[size_t(stop)];
    const QString given = englishFileName(feed.translations.english.of(s));
    if (!given.isEmpty())
        return {given, GtfsEnglishSource::Feed};
    const QString reading = feed.translations.reading.of(s);
    // The reading romanised, else the reader's; a name that starts with Latin letters keeps
    // them, and only the rest is read (ＪＲ北浜駅: JR Kitahama-eki).
    auto romanise = [&](const QString& name, const QString& given) {
        QString english = romanisedStopName(name, given);
        // The reader is asked only when the given reading yields nothing, and it may be an empty
        // function.
        if (english.isEmpty() && read) {
            QString heard = read(nameForReading(name));
            heard.remove(u'、').remove(u'。');
            if (!heard.trimmed().isEmpty())
                english = romanisedStopName(name, heard);
        }
        return english;
    };
    QString rest;
    const QString latin = leadingLatin(s.name, rest);
    QString romanised;
    if (latin.isEmpty()) {
        romanised = romanise(s.name, reading);
    } else {
        // A reading that spells the letters out does not romanise the rest.
        const bool spelt = !reading.startsWith(latin, Qt::CaseInsensitive);
        romanised = withLatin(latin, romanise(rest, spelt ? QString() : reading.mid(latin.size())));
    }
    romanised = englishFileName(romanised);
    if (romanised.isEmpty())
        return {};
    return {romanised, GtfsEnglishSource::Romanised};
}

} // namespace DataIo

namespace DataIo {

QString gtfsEnglishGreeting(const GtfsFeed& feed, int trip, const QStringList& names) {
    const GtfsTrip& t = feed.trips[size_t(trip)];
    auto english = [&](const QString& japanese) {
        if (japanese.isEmpty())
            return QString();
        // The names run parallel to the trip's stop times. value() gives an empty text past the
        // end of a shorter list, and a stop without an English name is passed over for a later one
        // of the same Japanese name.
        for (size_t k = 0; k < t.times.size(); ++k)
            if (feed.stops[size_t(t.times[k].stop)].name == japanese &&
                !names.value(qsizetype(k)).isEmpty())
                return names[qsizetype(k)];
        return englishFileName(feed.translations.english.byName.value(japanese));
    };
    const QString head = english(withoutEnding(gtfsHeadsign(feed, t), {u"行き", u"行"}));
    if (head.isEmpty())
        return {};
    const QString via = english(withoutEnding(feed.routes[size_t(t.route)].via, {u"経由"}));
    // Both texts go into one arg call, so a "%2" inside the head sign's name is not taken for a
    // placeholder.
    return QStringLiteral("Thank you for riding. This bus goes to %1%2.")
        .arg(head, via.isEmpty() ? QString() : QStringLiteral(", via ") + via);
}

} // namespace DataIo
