#pragma once

#include <memory>
#include <optional>
#include <string>

#include "domain/usecase/ObserveOwnedItemsUseCase.h"
#include "presentation/collection/OwnedIndex.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/Subscription.h"

namespace cartavo::presentation {

/// The whole collection as the Own tab's parts read it: collected from the moment it is made
/// until it is destroyed, indexed once per reading.
///
/// Threads: every member may be called from any thread; loaded() blocks. Destroying it stops the
/// collecting; whoever waits in loaded() must be gone (cancelled) by then.
class OwnCollection {
public:
    /// The collection as last read, or why it could not be read; neither before the first.
    struct State {
        std::shared_ptr<const OwnedIndex> index;
        std::optional<std::string> failure;

        bool operator==(const State&) const = default;
    };

    explicit OwnCollection(const domain::ObserveOwnedItemsUseCase& observe);
    ~OwnCollection();
    OwnCollection(const OwnCollection&) = delete;
    OwnCollection& operator=(const OwnCollection&) = delete;

    [[nodiscard]] util::Flow<State> flow() const { return state_.flow(); }
    /// Waits for the first reading; throws std::runtime_error with its message when it failed.
    /// Cancelled passes.
    [[nodiscard]] std::shared_ptr<const OwnedIndex> loaded() const;

private:
    util::StateValue<State> state_{State{}};
    util::Subscription watch_;
};

}  // namespace cartavo::presentation
