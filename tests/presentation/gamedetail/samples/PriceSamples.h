#pragma once

#include <QImage>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "presentation/gamedetail/GameDetailViewModel.h"
#include "support/FakeApiKeyRepository.h"
#include "support/FakeAwaitingPriceRepository.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/FakeOwnedRepository.h"
#include "support/FakePricingRepository.h"
#include "support/FakeScannedGameRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/FakeStorage.h"
#include "util/concurrent/Dispatcher.h"

namespace cartavo::presentation::samples {

/// The price pages of a small sample collection over in-memory repositories, for looking at the
/// page and taking its pictures: scan SAMPLE_SCAN, a Super Nintendo cartridge photographed by
/// the user, with its catalog entry, other matches and prices of both sources as `kind` says:
/// "prices", "owned" (the same with two copies owned and their value over the weeks), "none"
/// (no source has its keys) or "limited" (eBay's request limit reached, a last price kept).
class PriceSamples {
public:
    static constexpr int64_t SAMPLE_SCAN = 7;

    /// `photos` is a folder the sample photo is written to. Fails for an unknown kind.
    PriceSamples(const std::string& kind, const std::filesystem::path& photos);

    [[nodiscard]] std::unique_ptr<GameDetailViewModel> makeViewModel(util::MainDispatcher& main);

    [[nodiscard]] domain::ApiKeyRepository& keys() noexcept { return keys_; }
    [[nodiscard]] domain::SettingsRepository& settings() noexcept { return settings_; }

    /// A picture for an https address of the samples (covers, listings' photos), as PNG bytes.
    [[nodiscard]] static std::vector<uint8_t> pictureFor(const std::string& address);

private:
    void seedScan(const std::filesystem::path& photos, bool limited);
    void seedOwned();

    testing::FakeStorage storage_;
    testing::FakeScannedGameRepository scans_{storage_};
    testing::FakeOwnedRepository owned_{storage_};
    testing::FakePricingRepository pricing_;
    testing::FakeGameCatalogRepository catalog_;
    testing::FakeAwaitingPriceRepository awaiting_;
    testing::FakeApiKeyRepository keys_;
    testing::FakeSettingsRepository settings_;
};

}  // namespace cartavo::presentation::samples
