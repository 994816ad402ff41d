// The kit's README shows only compiled code: every C++ block in it is introduced by
// "<!-- compiled: FILE NAME -->" and is, word for word, the stretch of FILE between
// "// [readme NAME]" and "// [/readme]" (less its indentation); every such stretch is shown.
// And the kit's own rule on foreign waits holds: outside the kit no code hooks the stop token
// itself, it goes through callOutside.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace cartavo::util {
namespace {

const std::filesystem::path SOURCE = CARTAVO_SOURCE_DIR;

std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << "cannot read " << file;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string trimmed(const std::string& line) {
    const auto start = line.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : line.substr(start);
}

// The stretches marked in `file`, by name, without their common indentation.
std::map<std::string, std::string> stretchesOf(const std::filesystem::path& file) {
    static const std::regex OPEN(R"(^\s*// \[readme (\w+)\]$)");
    std::map<std::string, std::string> stretches;
    const auto lines = linesOf(file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch open;
        if (!std::regex_match(lines[i], open, OPEN)) continue;
        std::vector<std::string> body;
        std::size_t end = i + 1;
        while (end < lines.size() && trimmed(lines[end]) != "// [/readme]") {
            body.push_back(lines[end++]);
        }
        EXPECT_LT(end, lines.size()) << file << ": [readme " << open[1] << "] is not closed";
        std::size_t indent = std::string::npos;
        for (const auto& line : body) {
            if (!trimmed(line).empty()) indent = std::min(indent, line.find_first_not_of(' '));
        }
        std::string text;
        for (const auto& line : body) {
            text += (line.size() > indent ? line.substr(indent) : trimmed(line)) + "\n";
        }
        EXPECT_TRUE(stretches.emplace(open[1], text).second)
            << file << ": [readme " << open[1] << "] twice";
        i = end;
    }
    return stretches;
}

TEST(KitReadmeTest, EveryExampleIsCompiledCode) {
    static const std::regex FROM(R"(^<!-- compiled: (\S+) (\w+) -->$)");
    const auto readme = linesOf(SOURCE / "src/util/concurrent/README.md");
    std::map<std::string, std::map<std::string, std::string>> files;
    std::map<std::string, std::set<std::string>> shown;
    std::size_t blocks = 0;
    for (std::size_t i = 0; i < readme.size(); ++i) {
        if (readme[i] != "```cpp") continue;
        ++blocks;
        std::smatch from;
        const std::string before = i > 0 ? readme[i - 1] : "";
        if (!std::regex_match(before, from, FROM)) {
            ADD_FAILURE() << "README line " << i + 1 << ": a C++ block without its source";
            continue;
        }
        std::string block;
        std::size_t end = i + 1;
        for (; end < readme.size() && readme[end] != "```"; ++end) block += readme[end] + "\n";
        const std::string file = from[1];
        if (!files.contains(file)) files[file] = stretchesOf(SOURCE / file);
        const auto stretch = files[file].find(from[2]);
        if (stretch == files[file].end()) {
            ADD_FAILURE() << "README line " << i + 1 << ": no [readme " << from[2] << "] in "
                          << file;
        } else {
            EXPECT_EQ(block, stretch->second)
                << "README line " << i + 1 << " differs from " << file << " " << from[2];
        }
        shown[file].insert(from[2]);
        i = end;
    }
    EXPECT_GT(blocks, 0U);
    for (const auto& [file, stretches] : files) {
        for (const auto& [name, text] : stretches) {
            EXPECT_TRUE(shown[file].contains(name))
                << file << ": [readme " << name << "] is shown nowhere in the README";
        }
    }
}

TEST(KitReadmeTest, OutsideTheKitForeignWaitsGoThroughCallOutside) {
    const std::filesystem::path kit = SOURCE / "src/util/concurrent";
    std::vector<std::string> bare;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SOURCE / "src")) {
        const auto& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) {
            continue;
        }
        if (std::mismatch(kit.begin(), kit.end(), path.begin()).first == kit.end()) continue;
        const auto lines = linesOf(path);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find("std::stop_callback") != std::string::npos) {
                bare.push_back(std::filesystem::relative(path, SOURCE).string() + ":"
                               + std::to_string(i + 1));
            }
        }
    }
    EXPECT_TRUE(bare.empty()) << "a bare stop callback at " << ::testing::PrintToString(bare);
}

}  // namespace
}  // namespace cartavo::util
