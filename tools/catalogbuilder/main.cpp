// The catalog builder: makes the game catalog file from a catalog source folder.
//   cartavo-catalog-builder SOURCE_FOLDER OUTPUT_FILE
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "catalogbuilder/CatalogBuilder.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_FOLDER OUTPUT_FILE\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        const auto report = cartavo::tools::CatalogBuilder::build(argv[1], argv[2]);
        const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
        for (const auto& [platform, rows] : report.rowsPerPlatform) {
            std::printf("%-14s %7zu\n", platform.c_str(), rows);
        }
        std::printf("%zu releases, %zu indexed words, %ju bytes, %lld ms: %s\n", report.rows,
                    report.words, static_cast<uintmax_t>(std::filesystem::file_size(argv[2])),
                    static_cast<long long>(millis), argv[2]);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "cartavo-catalog-builder: %s\n", failure.what());
        return 1;
    }
}
