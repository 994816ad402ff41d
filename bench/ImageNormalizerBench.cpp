// Normalising a 12-megapixel camera JPEG (4032 x 3024) to a long edge of 1280 pixels (quality 85,
// the recognition photo) and of 720 pixels (quality 80, the stored scan photo), beside the same
// work done on the same file by ImageMagick's `convert -resize` and libvips' `vipsthumbnail`.
// The tools run as programs, so their figures include starting a process: BM_StartProcess shows
// that share.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/DesktopImageNormalizer.h"
#include "support/TempFolder.h"
#include "support/image/TestImages.h"
#include "util/concurrent/Dispatchers.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using cartavo::platform::DesktopImageNormalizer;

struct Fixture {
    cartavo::testing::TempFolder folder;
    std::vector<uint8_t> photo;
    fs::path file;

    Fixture() {
        photo = cartavo::testing::withExifOrientation(
            cartavo::testing::jpegOf(cartavo::testing::photoLike(4032, 3024), 92, false, true), 1);
        file = folder.write("photo.jpg", photo);
    }
};

Fixture& fixture() {
    static Fixture made;
    return made;
}

// The packaged program, not a wrapper earlier on the search path.
std::string program(const std::string& name) {
    for (const fs::path dir : {"/usr/bin", "/bin"}) {
        if (::access((dir / name).c_str(), X_OK) == 0) return (dir / name).string();
    }
    return {};
}

bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_Normalize(benchmark::State& state) {
    const auto edge = static_cast<int32_t>(state.range(0));
    DesktopImageNormalizer normalizer(edge, edge == 720 ? 80 : 85,
                                      cartavo::util::Dispatchers::background());
    const auto& photo = fixture().photo;
    size_t size = 0;
    for (auto _ : state) size = normalizer.normalize(photo).size();
    state.counters["output_kB"] = static_cast<double>(size) / 1000.0;
}
BENCHMARK(BM_Normalize)->Arg(1280)->Arg(720)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageMagickConvert(benchmark::State& state) {
    const std::string convert = program("convert");
    if (convert.empty()) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    const auto edge = std::to_string(state.range(0));
    const auto out = (fixture().folder.path() / "convert.jpg").string();
    for (auto _ : state) {
        if (!run({convert, fixture().file.string(), "-auto-orient", "-resize", edge + "x" + edge,
                  "-quality", state.range(0) == 720 ? "80" : "85", out})) {
            state.SkipWithError("convert failed");
            return;
        }
    }
}
BENCHMARK(BM_ImageMagickConvert)->Arg(1280)->Arg(720)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Vipsthumbnail(benchmark::State& state) {
    const std::string vips = program("vipsthumbnail");
    if (vips.empty()) {
        state.SkipWithError("libvips' vipsthumbnail is not installed");
        return;
    }
    const auto edge = std::to_string(state.range(0));
    const auto out = (fixture().folder.path() / "vips.jpg").string()
                     + "[Q=" + (state.range(0) == 720 ? "80" : "85") + ",strip]";
    for (auto _ : state) {
        if (!run({vips, fixture().file.string(), "-s", edge, "-o", out})) {
            state.SkipWithError("vipsthumbnail failed");
            return;
        }
    }
}
BENCHMARK(BM_Vipsthumbnail)->Arg(1280)->Arg(720)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartProcess(benchmark::State& state) {
    const std::string truth = program("true");
    for (auto _ : state) run({truth});
}
BENCHMARK(BM_StartProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
