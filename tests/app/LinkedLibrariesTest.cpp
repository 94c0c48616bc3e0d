// The libraries opened at their first use (reslib/OnDemandLibrary.h) are not in the built
// programs' dynamic section: a NEEDED entry would have the loader load and relocate them, and
// the libraries they bring, before main() again.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The NEEDED entries of `file`, as `readelf -d` prints them; `error` says why there are none.
QStringList neededLibraries(const QString& readelf, const QString& file, QString* error) {
    QProcess p;
    p.start(readelf, {QStringLiteral("-d"), QStringLiteral("-W"), file});
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode()) {
        *error = QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
        return {};
    }
    QStringList needed;
    static const QRegularExpression entry(
        QStringLiteral(R"(\(NEEDED\)\s+Shared library: \[(.+)\])"));
    for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch m = entry.match(line);
        if (m.hasMatch())
            needed << m.captured(1);
    }
    return needed;
}

// Fails the test for each of `onDemand` that `program` needs.
void expectNoneNeeded(const char* program, std::initializer_list<const char*> onDemand) {
    const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
    if (readelf.isEmpty())
        GTEST_SKIP() << "readelf is not installed (Debian package binutils)";
    QString error;
    const QStringList needed = neededLibraries(readelf, QString::fromUtf8(program), &error);
    // The libraries it does link are found, so an empty result cannot pass for a clean one.
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Core.so.6")))
        << error.toStdString() << needed.join(u' ').toStdString();
    for (const char* library : onDemand)
        for (const QString& name : needed)
            EXPECT_FALSE(name.startsWith(QLatin1String(library)))
                << program << " needs " << name.toStdString();
}

class LinkedLibraries : public ::testing::TestWithParam<const char*> {};

TEST_P(LinkedLibraries, NoneOfTheLibrariesOpenedOnDemand) {
    expectNoneNeeded(GetParam(), {"libespeak-ng.so", "libmecab.so", "libzint.so",
                                  "libfluidsynth.so", "libavformat.so", "libavcodec.so",
                                  "libavutil.so", "libswscale.so", "libswresample.so"});
}

// The program's sound stack too: the decoder and resampler at the first sound, Qt Multimedia
// (and the sound server's client libraries) through the audio module.
TEST(LinkedLibraries, ProgramLinksNoSoundLibrary) {
    expectNoneNeeded(FAREBOARD_PROGRAM,
                     {"libsndfile.so", "libsoxr.so", "libQt6Multimedia.so", "libpulse"});
}

// The GTFS import is the data tool's alone.
TEST(LinkedLibraries, ProgramLinksNoGtfsLibrary) {
    expectNoneNeeded(FAREBOARD_PROGRAM, {"libzip.so", "libcsv.so"});
}

INSTANTIATE_TEST_SUITE_P(Programs, LinkedLibraries,
                         ::testing::Values(FAREBOARD_PROGRAM, FAREBOARD_DATA_TOOL),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? "fareboard" : "fareboard_data";
                         });

} // namespace
