#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/repository/ScannedGameRepository.h"
#include "support/CallLog.h"
#include "support/FakeStorage.h"

namespace cartavo::testing {

/// ScannedGameRepository over FakeStorage, keeping its contract: newest `scannedAt` first (equal
/// times: the later identifier first), photos kept as given under "memory://photos/<n>.jpg" and
/// deleted with their last user, the reuse rule of saveTyped, and corrections carried over to
/// the linked owned items (which lose catalog identifiers, value and history).
class FakeScannedGameRepository final : public domain::ScannedGameRepository {
public:
    explicit FakeScannedGameRepository(FakeStorage& storage) : storage_(storage) {}

    void remove(int64_t id) override;
    std::optional<domain::ScannedGame> getById(int64_t id) override;
    util::Flow<std::vector<domain::ScannedGame>> observeAll() override;
    std::optional<std::vector<uint8_t>> photoBytes(int64_t id) override;
    int64_t save(const domain::RecognizedGame& game,
                 const std::optional<std::vector<uint8_t>>& photo,
                 const std::vector<domain::RecognizedGame>& alternatives,
                 std::optional<domain::ItemCondition> detectedCondition,
                 const std::optional<std::string>& barcode, bool verifiedByUser) override;
    void savePriceSnapshot(int64_t id, const domain::PriceSnapshot& snapshot) override;
    int64_t saveTyped(const domain::RecognizedGame& game) override;
    void update(int64_t id, const domain::RecognizedGame& game,
                const std::vector<domain::RecognizedGame>& alternatives) override;

    /// Stores `scan` as it is, for setting up a test: under its own identifier when it has one,
    /// else under the next. Returns the identifier. Not logged.
    int64_t put(domain::ScannedGame scan);

    [[nodiscard]] CallLog& calls() noexcept { return calls_; }

private:
    FakeStorage& storage_;
    CallLog calls_;
};

}  // namespace cartavo::testing
