#include "support/FakeHalvexAppsRepository.h"

#include <utility>
#include <variant>

namespace cartavo::testing {

void FakeHalvexAppsRepository::answer(domain::AppsLoad load) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(load);
}

std::optional<std::vector<domain::HalvexApp>> FakeHalvexAppsRepository::cached() {
    calls_.enter("cached");
    std::lock_guard lock(mutex_);
    return cached_;
}

domain::AppsLoad FakeHalvexAppsRepository::load() {
    calls_.enter("load");
    std::lock_guard lock(mutex_);
    if (!answer_) throw UnexpectedCall("FakeHalvexAppsRepository: no load answer set up");
    if (const auto* loaded = std::get_if<domain::AppsLoaded>(&*answer_)) cached_ = loaded->apps;
    return *answer_;
}

}  // namespace cartavo::testing
