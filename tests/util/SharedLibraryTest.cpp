#include "util/SharedLibrary.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/ScopedEnv.h"

namespace cartavo::util {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

TEST(SharedLibraryTest, AModuleOfThisBuildLoadsAndOnlyItsVisibleSymbolsLeaveIt) {
    const SharedLibrary module = SharedLibrary::openModule("cartavo_test_module");
    EXPECT_EQ(module.function<int()>("cartavo_test_module_answer")(), 42);
    EXPECT_THROW((void)module.symbol("cartavo_test_module_hidden"), SharedLibraryError);
    // Loading again hands out the same library.
    EXPECT_EQ(SharedLibrary::openModule("cartavo_test_module").symbol("cartavo_test_module_answer"),
              module.symbol("cartavo_test_module_answer"));
}

// The modules' folder CTest names (CARTAVO_MODULE_DIR), and an empty folder of this test's own.
class ModuleFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* folder = std::getenv(SharedLibrary::MODULE_FOLDER_VARIABLE);
        ASSERT_NE(folder, nullptr) << "run under CTest, which names the modules' folder";
        built_ = folder;
        std::filesystem::create_directories(empty_);
    }
    void TearDown() override { std::filesystem::remove_all(empty_); }

    std::filesystem::path built_;
    const std::filesystem::path empty_ =
        std::filesystem::temp_directory_path() / ("cartavo-modules-" + std::to_string(::getpid()));
};

TEST_F(ModuleFolderTest, AModuleOfAnotherBuildIsRefusedAndClosedAgain) {
    struct Case {
        const char* module;
        const char* reason;
    };
    for (const auto& [module, reason] :
         {Case{"cartavo_test_module_other_build", "is of another build (build another-build"},
          Case{"cartavo_test_module_without_id", "is of another build (no build id"}}) {
        try {
            (void)SharedLibrary::openModule(module);
            ADD_FAILURE() << module << " loaded";
        } catch (const SharedLibraryError& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr(module), HasSubstr(reason),
                                            HasSubstr("this program's is "
                                                      + std::string(SharedLibrary::buildId()))));
        }
        // Refused, it was closed: nothing of it stays in the process.
        const std::string file = (built_ / ("lib" + std::string(module) + ".so")).string();
        EXPECT_EQ(dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << module;
    }
}

TEST_F(ModuleFolderTest, ModulesComeOnlyFromTheNamedFolderOrBesideTheProgram) {
    // The build's module folder is no fallback: with another folder named, the module is missing.
    {
        const testing::ScopedEnv named(SharedLibrary::MODULE_FOLDER_VARIABLE, empty_.string());
        EXPECT_THROW((void)SharedLibrary::openModule("cartavo_test_module"), SharedLibraryError);
    }
    // Unnamed, the folders beside the program: this test's own folder and ../modules, neither of
    // which is the build's module folder, and the error names both.
    {
        const testing::ScopedEnv unnamed(SharedLibrary::MODULE_FOLDER_VARIABLE, std::nullopt);
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
        try {
            (void)SharedLibrary::openModule("cartavo_test_module");
            ADD_FAILURE() << "a module loaded from outside the program's folders";
        } catch (const SharedLibraryError& error) {
            EXPECT_THAT(
                error.what(),
                AllOf(HasSubstr((program.parent_path() / "libcartavo_test_module.so").string()),
                      HasSubstr((program.parent_path().parent_path() / "modules"
                                 / "libcartavo_test_module.so")
                                    .string())));
        }
    }
    // A module copied into the named folder loads from there.
    std::filesystem::copy_file(built_ / "libcartavo_test_module.so",
                               empty_ / "libcartavo_test_module.so");
    const testing::ScopedEnv named(SharedLibrary::MODULE_FOLDER_VARIABLE, empty_.string());
    const SharedLibrary copy = SharedLibrary::openModule("cartavo_test_module");
    EXPECT_EQ(copy.file(), (empty_ / "libcartavo_test_module.so").string());
    EXPECT_EQ(copy.function<int()>("cartavo_test_module_answer")(), 42);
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
