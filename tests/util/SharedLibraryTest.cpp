#include "util/SharedLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cartavo::util {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

TEST(SharedLibraryTest, AModuleIsFoundInTheBuildAndOnlyItsVisibleSymbolsLeaveIt) {
    const SharedLibrary module = SharedLibrary::openModule("cartavo_test_module");
    EXPECT_EQ(module.function<int()>("cartavo_test_module_answer")(), 42);
    EXPECT_THROW((void)module.symbol("cartavo_test_module_hidden"), SharedLibraryError);
    // Loading again hands out the same library.
    EXPECT_EQ(SharedLibrary::openModule("cartavo_test_module").symbol("cartavo_test_module_answer"),
              module.symbol("cartavo_test_module_answer"));
}

TEST(SharedLibraryTest, ASystemLibraryLoadsByItsName) {
    const SharedLibrary math = SharedLibrary::open("libm.so.6");
    EXPECT_DOUBLE_EQ(math.function<double(double)>("cos")(0.0), 1.0);
}

TEST(SharedLibraryTest, WhatCannotBeLoadedSaysWhatAndWhy) {
    try {
        (void)SharedLibrary::openModule("cartavo_no_such_module");
        FAIL() << "a missing module loaded";
    } catch (const SharedLibraryError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr("cartavo_no_such_module"),
                                        HasSubstr("libcartavo_no_such_module.so is missing")));
    }
    try {
        (void)SharedLibrary::open("libcartavo-not-installed.so.9");
        FAIL() << "a missing library loaded";
    } catch (const SharedLibraryError& error) {
        EXPECT_THAT(error.what(), HasSubstr("libcartavo-not-installed.so.9"));
    }
    try {
        (void)SharedLibrary::open("libm.so.6").symbol("cartavo_not_in_libm");
        FAIL() << "a missing symbol was found";
    } catch (const SharedLibraryError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr("libm.so.6"), HasSubstr("cartavo_not_in_libm")));
    }
}

}  // namespace
}  // namespace cartavo::util
