// The view models are Qt Core objects: a QCoreApplication, and no platform plugin or QML engine
// whose threads would run beside the tests.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
