// Entry point of the tests of the English interface: the program's English translation and
// Qt's own are installed before any window is built, as the program's start installs them.
#include "app/Language.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (language::install(app, QStringLiteral("en"), QStringLiteral(FAREBOARD_TRANSLATIONS)) !=
        QLatin1String("en"))
        qFatal("no English translation in %s", FAREBOARD_TRANSLATIONS);
    return RUN_ALL_TESTS();
}
