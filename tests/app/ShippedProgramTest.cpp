// The shipped program holds none of the tests' fakes of its outside effects: they live under
// tests/ and only tests and benchmarks link them.
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

TEST(ShippedProgram, HoldsNoFakeOfAnOutsideEffect) {
    const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
    if (nm.isEmpty())
        GTEST_SKIP() << "nm is not installed (Debian package binutils)";
    QProcess p;
    p.start(nm, {QStringLiteral("-C"), QStringLiteral(FAREBOARD_PROGRAM)});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString symbols = QString::fromLocal8Bit(p.readAllStandardOutput());
    // Its own classes are listed, so an empty or stripped listing cannot pass for a clean one.
    ASSERT_TRUE(symbols.contains(QStringLiteral("FarePanel::Reset")));
    for (const char* fake :
         {"FakeClock", "FakeSoundOutput", "FakeSoundPlayer", "FakeSpeech", "FakeSeirikenPreview"})
        EXPECT_FALSE(symbols.contains(QLatin1String(fake))) << fake;
}

} // namespace
