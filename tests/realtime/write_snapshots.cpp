// Writes a folder of recorded snapshots for the tests that run the real program: a bus, vehicle
// V1 on trip TRIP of service day 20260105, goes stop by stop, one snapshot a stop STEP seconds
// apart from START (POSIX seconds): at stop 1 standing (STOPPED_AT), then on its way to each
// later stop (IN_TRANSIT_TO), its current_stop_sequence the stop's number.
//   write_snapshots FOLDER STOPS TRIP START STEP
#include "FeedGenerator.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <cstdlib>

Q_LOGGING_CATEGORY(lcSnapshots, "fareboard.test.snapshots")

int main(int argc, char** argv) {
    if (argc != 6) {
        qCCritical(lcSnapshots, "usage: write_snapshots FOLDER STOPS TRIP START STEP");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int stops = std::atoi(argv[2]);
    const QString trip = QString::fromLocal8Bit(argv[3]);
    const qint64 start = std::atoll(argv[4]);
    const int step = std::atoi(argv[5]);
    if (!QDir().mkpath(folder) || stops < 1 || step < 1)
        return 2;
    const feedgen::Descriptor bus{trip, {}, QStringLiteral("20260105"), QStringLiteral("V1"), {}};
    for (int k = 1; k <= stops; ++k) {
        const qint64 at = start + qint64(k - 1) * step;
        const QByteArray bytes =
            feedgen::Feed(at).vehicle(QStringLiteral("v1"), bus, k, k == 1 ? 1 : 2).bytes();
        QFile f(QDir(folder).filePath(QStringLiteral("%1.pb").arg(k, 3, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return 1;
    }
    return 0;
}
