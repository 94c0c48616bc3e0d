// Test entry point of the tests that link the core alone (no widgets): one QCoreApplication for
// the whole test program, so that events and timers run; no window can be built.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
