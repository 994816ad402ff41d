#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "domain/repository/HalvexAppsRepository.h"
#include "support/CallLog.h"

namespace cartavo::testing {

/// HalvexAppsRepository whose next load answers as set up (refusing with UnexpectedCall
/// otherwise); a successful load becomes `cached`, a failed one leaves it.
class FakeHalvexAppsRepository final : public domain::HalvexAppsRepository {
public:
    void answer(domain::AppsLoad load);

    std::optional<std::vector<domain::HalvexApp>> cached() override;
    domain::AppsLoad load() override;

    [[nodiscard]] CallLog& calls() noexcept { return calls_; }

private:
    std::mutex mutex_;
    std::optional<domain::AppsLoad> answer_;
    std::optional<std::vector<domain::HalvexApp>> cached_;
    CallLog calls_;
};

}  // namespace cartavo::testing
