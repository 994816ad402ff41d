#include "di/DataModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/files/DesktopExportFolder.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/db/FakeLegacyPlatforms.h"
#include "support/image/TestImages.h"
#include "util/files/ByteArrayBytes.h"
#include "util/files/ByteArraySink.h"
#include "util/zip/StoredZipWriter.h"

namespace cartavo::di {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(DataModuleTest, BackupsRestoreIntoTheDatabaseAndPhotoFolderOfTheDataFolder) {
    const testing::TempFolder home;
    const testing::ScopedEnv data("XDG_DATA_HOME", (home.path() / "data").string());
    const testing::ScopedEnv cache("XDG_CACHE_HOME", (home.path() / "cache").string());
    DataModule module;
    bindDataModule(module);
    module.platforms.bind([] { return std::make_shared<testing::FakeLegacyPlatforms>(); });
    EXPECT_FALSE(module.database.isBuilt());

    util::ByteArraySink archive;
    util::StoredZip::Writer writer(archive);
    writer.add("backup.json",
               bytesOf(R"({"format":1,"app":"Cartavo","createdAt":1,"scans":[{"id":4,)"
                       R"("title":"T","platform":"NES","photo":"a.jpg","scannedAt":1}]})"));
    writer.add("photos/a.jpg", bytesOf("jpeg"));
    writer.finish();
    util::ByteArrayBytes source(archive.bytes());
    EXPECT_EQ(module.backups.get().restore(source).photos, 1);

    const fs::path folder = home.path() / "data" / "cartavo";
    EXPECT_TRUE(fs::exists(folder / "car_tavo.db"));
    EXPECT_EQ(testing::TempFolder::read(folder / "scans" / "a.jpg"), bytesOf("jpeg"));
    EXPECT_EQ(module.database.get().backupDao().scans().at(0).imageUri, "a.jpg");
    EXPECT_EQ(module.backups.get().current().scans, 1);

    EXPECT_EQ(&module.exportFolder.get(), &data::platformExportFolder());
    EXPECT_EQ(fs::path(module.exportFolder.get().newFile("b.zip")->path()),
              home.path() / "cache" / "cartavo" / "tmp" / "b.zip");
}

// The photo kept with a scan and the photo sent for recognition are sized by two normalisers: the
// store's own (720 pixels, quality 80) and the recognition's single (1280 pixels, quality 85).
TEST(DataModuleTest, StoredPhotosAndRecognitionPhotosHaveNormalisersOfTheirOwn) {
    const testing::TempFolder home;
    const testing::ScopedEnv data("XDG_DATA_HOME", home.path().string());
    DataModule module;
    bindDataModule(module, DataSettings{});
    const std::vector<uint8_t> photo = testing::jpegOf(testing::photoLike(2000, 1500));

    const auto stored = module.scanPhotos.get().read(module.scanPhotos.get().save(photo));
    ASSERT_TRUE(stored.has_value());
    const auto kept = testing::decodeJpeg(*stored);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->width, 720);
    EXPECT_EQ(kept->height, 540);

    const auto sent = testing::decodeJpeg(module.imageNormalizer.get().normalize(photo));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->width, 1280);
    EXPECT_EQ(sent->height, 960);
}

}  // namespace
}  // namespace cartavo::di
