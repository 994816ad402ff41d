#include "presentation/collection/OwnCollection.h"

#include <exception>
#include <stdexcept>

namespace cartavo::presentation {
namespace {

/// The message of a stream's failure.
std::string failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace

OwnCollection::OwnCollection(const domain::ObserveOwnedItemsUseCase& observe) {
    watch_ = observe.invoke().subscribe(
        [this](const std::vector<domain::OwnedItem>& items) {
            state_.set(State{.index = std::make_shared<const OwnedIndex>(items), .failure = {}});
        },
        [this](const std::exception_ptr& failure) {
            state_.update([&](State state) {
                state.failure = failureText(failure);
                return state;
            });
        });
}

OwnCollection::~OwnCollection() {
    watch_.cancel();
}

std::shared_ptr<const OwnedIndex> OwnCollection::loaded() const {
    const State state =
        state_.waitFor([](const State& s) { return s.index != nullptr || s.failure.has_value(); });
    if (!state.index) throw std::runtime_error(*state.failure);
    return state.index;
}

}  // namespace cartavo::presentation
