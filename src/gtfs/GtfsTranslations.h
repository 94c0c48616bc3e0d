#pragma once
// translations.txt of a GTFS-JP feed: the kana readings (ja-Hrkt) and the English names (en)
// of the stops, in both forms feeds use. The older GTFS-JP form, "trans_id,lang,translation",
// keys a translation by the Japanese text itself (any stop of that name takes it); the GTFS
// form, "table_name,field_name,language,translation,record_id,record_sub_id,field_value",
// gives it for the stop_name of one stop (record_id) or of every stop whose name is
// field_value. Only stop names are kept of the GTFS form; languages match without regard to
// case, "en" including its regional forms (en-US). A translation by stop id wins over one by
// name.
//
// A stop's English name, as the route's English file (faredata/EnglishFile.h) takes it, is
// its en translation; where it has none, the romanisation (faredata/Romaji.h) of its
// ja-Hrkt reading; where it has none either, that of the reading a name reader gives (the
// data tool's is the speech's MeCab reading); else none. Control characters of a
// translation become spaces and one longer than the English file holds is cut at a
// character.

#include "gtfs/GtfsCsv.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace DataIo {

struct GtfsStop;
struct GtfsFeed;

// The translations of stop names into one language.
struct GtfsNameTranslations {
    QHash<QString, QString> byStopId; // stop id -> text
    QHash<QString, QString> byName;   // Japanese name -> text

    // The translation of `stop`'s name, or an empty text.
    QString of(const GtfsStop& stop) const;
    bool isEmpty() const { return byStopId.isEmpty() && byName.isEmpty(); }
};

struct GtfsTranslations {
    GtfsNameTranslations reading; // ja-Hrkt
    GtfsNameTranslations english; // en
};

// Reads translations.txt of `archive` into `translations`, `records` counting its records.
// False with `problem` when the file does not read (a missing file is none: true, nothing
// read).
bool readGtfsTranslations(const GtfsArchive& archive, GtfsTableOptions options,
                          GtfsTranslations& translations, GtfsProblem& problem,
                          qsizetype* records = nullptr);

enum class GtfsEnglishSource {
    Feed,      // the feed's en translation
    Romanised, // the romanisation of a reading
    None,      // no reading could be had
};

struct GtfsEnglishName {
    QString text; // empty with None
    GtfsEnglishSource source = GtfsEnglishSource::None;
};

// The kana reading of a stop name, or an empty text.
using GtfsNameReader = std::function<QString(const QString& name)>;

// The English name of stop `stop` (index into feed.stops); `read` may be empty.
GtfsEnglishName gtfsEnglishName(const GtfsFeed& feed, int stop, const GtfsNameReader& read);

// The English of the greeting that line 1 of a trip's announcements speaks in Japanese:
// "Thank you for riding. This bus goes to <head sign>, via <via stop>." Each name is the
// English name in `names` (of the trip's stops, in its order) of a stop of that name, else
// the feed's en translation of the text; the via part is left out without one. Empty when
// the head sign has neither.
QString gtfsEnglishGreeting(const GtfsFeed& feed, int trip, const QStringList& names);

// How many English names came from where.
struct GtfsEnglishCounts {
    int feed = 0, romanised = 0, none = 0;
    void add(GtfsEnglishSource source) {
        ++(source == GtfsEnglishSource::Feed        ? feed
           : source == GtfsEnglishSource::Romanised ? romanised
                                                    : none);
    }
};

} // namespace DataIo
