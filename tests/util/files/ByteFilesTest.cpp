#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "util/files/FileBytes.h"
#include "util/files/FileSink.h"
#include "util/files/NoSpaceError.h"

namespace cartavo::util {
namespace {
namespace fs = std::filesystem;

using cartavo::testing::TempFolder;

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// The message of the std::runtime_error `work` throws.
std::string failureOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no failure)";
}

TEST(FileBytesTest, ReadsAnyRangeUpToTheEnd) {
    const TempFolder folder;
    const auto source = FileBytes::open(folder.write("f", bytesOf("0123456789")));
    EXPECT_EQ(source->size(), 10u);
    struct Case {
        uint64_t position;
        size_t length;
        std::string read;
    };
    for (const Case& c : {Case{0, 4, "0123"}, Case{7, 3, "789"}, Case{8, 5, "89"}, Case{10, 0, ""},
                          Case{10, 1, ""}, Case{50, 1, ""}}) {
        SCOPED_TRACE(c.position);
        std::vector<uint8_t> into(c.length);
        const size_t n = source->read(c.position, into);
        EXPECT_EQ(std::string(into.begin(), into.begin() + static_cast<std::ptrdiff_t>(n)), c.read);
    }
}

TEST(FileBytesTest, FailuresNameTheFile) {
    const TempFolder folder;
    const std::string missing = folder.file("missing");
    EXPECT_EQ(failureOf([&] { (void)FileBytes::open(missing); }), "can't read " + missing);
    EXPECT_EQ(failureOf([&] { (void)FileBytes::open(folder.path().string()); }),
              "can't read " + folder.path().string());

    // The size is the one taken at opening: a file that shrinks afterwards is a failure of the
    // file, not a shorter read.
    const std::string path = folder.write("shrinks", bytesOf("0123456789"));
    const auto source = FileBytes::open(path);
    fs::resize_file(path, 7);
    std::vector<uint8_t> into(5);
    EXPECT_EQ(failureOf([&] { (void)source->read(5, into); }), "read 2 of 5 bytes of " + path);
}

TEST(FileSinkTest, CreatesFoldersAndStartsEmpty) {
    const TempFolder folder;
    const std::string path = folder.write("deep/er/file", bytesOf("old content"));
    {
        const auto sink = FileSink::create(path);
        EXPECT_EQ(fs::file_size(path), 0u);  // emptied at once, before anything is written
        sink->write(bytesOf("new "));
        sink->write({});
        sink->write(bytesOf("text"));
        sink->close();
        sink->close();  // a second close does nothing
        EXPECT_THROW(sink->write(bytesOf("late")), std::logic_error);
    }
    EXPECT_EQ(TempFolder::read(path), bytesOf("new text"));

    const mode_t previous = ::umask(022);  // the usual one, which leaves new files 0644
    const std::string fresh = folder.file("made/for/it");
    FileSink::create(fresh)->close();
    ::umask(previous);
    EXPECT_TRUE(fs::is_regular_file(fresh));
    // A backup holds the whole collection: nobody else may read it.
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(FileSinkTest, FailuresNameTheFile) {
    const TempFolder folder;
    const std::string file = folder.write("plain", bytesOf("x"));
    const std::string under = file + "/child";  // a file stands where the folder should be
    EXPECT_EQ(failureOf([&] { (void)FileSink::create(under); }), "can't create " + under);

    // A full disk shows at the write that reaches it or, for buffered bytes, at close.
    const std::vector<uint8_t> large(1 << 20, 1);
    EXPECT_EQ(failureOf([&] { FileSink::create("/dev/full")->write(large); }),
              "couldn't write /dev/full");
    EXPECT_EQ(failureOf([&] {
                  const auto sink = FileSink::create("/dev/full");
                  sink->write(bytesOf("small"));
                  sink->close();
              }),
              "couldn't write /dev/full");
    // Both told apart as no space, so that the user learns the cause.
    EXPECT_THROW(FileSink::create("/dev/full")->write(large), NoSpaceError);
    EXPECT_THROW(
        {
            const auto sink = FileSink::create("/dev/full");
            sink->write(bytesOf("small"));
            sink->close();
        },
        NoSpaceError);
}

}  // namespace
}  // namespace cartavo::util
