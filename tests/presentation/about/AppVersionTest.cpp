// The about page's version line.

#include "presentation/about/AppVersion.h"

#include <gtest/gtest.h>

#include <string>

namespace cartavo::presentation {
namespace {

TEST(AppVersionTest, LabelShowsTheNameAndADifferentBuildAsTheyAre) {
    struct Case {
        std::string name;
        std::string build;
        std::string label;
    };
    const Case cases[] = {
        {"1.4.0", "27", "1.4.0 (27)"},
        {"1.4.0", "1.4.0", "1.4.0"},
        {"1.4.0", "", "1.4.0"},
        {"1.4.0", "  ", "1.4.0"},
        {"", "27", "27"},
        {"   ", "", "unknown"},
        {"", "", "unknown"},
        {"1.4.0", " 27", "1.4.0 ( 27)"},
        {" 1.4", "", " 1.4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((AppVersion{c.name, c.build}.label("unknown")), c.label)
            << '"' << c.name << "\", \"" << c.build << '"';
    }
}

}  // namespace
}  // namespace cartavo::presentation
