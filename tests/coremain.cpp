// Test entry point of the tests that link the core alone (no widgets): one QCoreApplication for
// the whole test program, so that events and timers run; no window can be built.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The user's data folder (and the routes folder in it) is a fresh one of the test
    // program's, for the programs it starts too: no test sees the real user's routes.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
