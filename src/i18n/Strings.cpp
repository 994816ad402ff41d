/*
 * Keeps one active text bundle behind an atomic pointer and tells subscribers when it changes.
 * useLanguage asks the device provider for its language, lets forLanguage map the setting to a
 * bundle, swaps the pointer and then runs the observers under the list's lock. subscribe returns
 * an object that shares its entry with that list, and ending the object takes the entry out again.
 * The provider has a mutex of its own, so replacing it does not wait for running observers.
 */
#include "i18n/Strings.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace cartavo::i18n {

using domain::AppLanguage;

struct Strings::Subscription::Entry {
    explicit Entry(Observer o) : observer(std::move(o)) {}
    Observer observer;
    bool active = true;  // guarded by Observers::mutex
};

struct Strings::Subscription::Observers {
    // Recursive, so that an observer may subscribe, unsubscribe or switch the language on the
    // thread that is notifying; it also serialises the changes, so observers see them in order.
    std::recursive_mutex mutex;
    std::vector<std::shared_ptr<Entry>> entries;
};

Strings::Subscription& Strings::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the subscription held so far; overwriting entry_ alone would leave its observer
        // registered with nothing left to remove it.
        reset();
        observers_ = std::move(other.observers_);
        entry_ = std::move(other.entry_);
    }
    return *this;
}

// Taking the lock waits for a notification running on another thread, so the observer is no longer
// running there when this returns. A second call finds entry_ null and does nothing.
void Strings::Subscription::reset() {
    if (!entry_) return;
    // The list is held weakly, so a subscription may outlive its Strings; then only its own
    // pointers are dropped.
    if (const auto observers = observers_.lock()) {
        const std::lock_guard lock(observers->mutex);
        // A running notification works on a copy of the list, which erasing does not reach; the
        // flag makes it skip this entry.
        entry_->active = false;
        std::erase(observers->entries, entry_);
    }
    entry_.reset();
    observers_.reset();
}

Strings::Strings(std::shared_ptr<const domain::DeviceLanguageProvider> device)
    : current_(&englishStrings()),
      observers_(std::make_shared<Subscription::Observers>()),
      device_(std::move(device)) {}

Strings::~Strings() = default;

Strings& Strings::instance() {
    static Strings* const strings = new Strings();
    return *strings;
}

void Strings::setDeviceLanguageProvider(
    std::shared_ptr<const domain::DeviceLanguageProvider> device) {
    const std::lock_guard lock(deviceMutex_);
    device_ = std::move(device);
}

// Returns a shared copy, so the provider stays alive while it is asked outside the lock, even if
// it is replaced meanwhile.
std::shared_ptr<const domain::DeviceLanguageProvider> Strings::deviceProvider() const {
    const std::lock_guard lock(deviceMutex_);
    return device_;
}

Strings::Subscription Strings::subscribe(Observer observer) {
    auto entry = std::make_shared<Subscription::Entry>(std::move(observer));
    const std::lock_guard lock(observers_->mutex);
    observers_->entries.push_back(entry);
    return Subscription(observers_, std::move(entry));
}

const AppStrings& Strings::forLanguage(AppLanguage language,
                                       std::optional<std::string_view> deviceLanguage) {
    switch (domain::resolve(language, deviceLanguage)) {
        case AppLanguage::GERMAN: return germanStrings();
        case AppLanguage::FRENCH: return frenchStrings();
        case AppLanguage::ITALIAN: return italianStrings();
        case AppLanguage::SPANISH: return spanishStrings();
        case AppLanguage::SYSTEM:
        case AppLanguage::ENGLISH: break;
    }
    return englishStrings();
}

void Strings::useLanguage(AppLanguage language) {
    std::optional<std::string> deviceLanguage;
    if (const auto device = deviceProvider()) deviceLanguage = device->deviceLanguageCode();
    const AppStrings& next = forLanguage(language, deviceLanguage);

    const std::lock_guard lock(observers_->mutex);
    // The same address means the same bundle, so switching from ENGLISH to a SYSTEM that resolves
    // to English notifies no one.
    if (current_.exchange(&next, std::memory_order_acq_rel) == &next) return;
    // A copy, because an observer may end its own or another subscription meanwhile.
    const std::vector<std::shared_ptr<Subscription::Entry>> entries = observers_->entries;
    for (const auto& entry : entries) {
        if (entry->active) entry->observer(next);
    }
}

}  // namespace cartavo::i18n
