#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "domain/model/AppLanguage.h"
#include "domain/repository/DeviceLanguageProvider.h"
#include "i18n/AppStrings.h"

namespace cartavo::i18n {

/// The holder of the active language's texts. Screens read `current` and subscribe to its
/// changes; service code on worker threads reads `current` when it builds a message and keeps
/// that bundle's text, even if the language changes a moment later.
///
/// Threads: `current` may be read from any thread at any time. `useLanguage` is meant for the
/// main thread (start-up and the root screen); calls from several threads are still safe and are
/// applied one after another. Observers run on the thread that changed the language, one at a
/// time; once a subscription has ended its observer is not called again. An observer may
/// subscribe, end a subscription or switch the language itself, but must not wait for another
/// thread that does.
class Strings {
public:
    using Observer = std::function<void(const AppStrings&)>;

    /// Ends its subscription when destroyed (or on `reset`).
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription() { reset(); }

        void reset();

    private:
        friend class Strings;
        struct Entry;
        struct Observers;
        Subscription(std::weak_ptr<Observers> observers, std::shared_ptr<Entry> entry)
            : observers_(std::move(observers)), entry_(std::move(entry)) {}

        std::weak_ptr<Observers> observers_;
        std::shared_ptr<Entry> entry_;
    };

    /// Starts with English active. Without a device provider SYSTEM resolves to English.
    explicit Strings(std::shared_ptr<const domain::DeviceLanguageProvider> device = nullptr);
    Strings(const Strings&) = delete;
    Strings& operator=(const Strings&) = delete;
    ~Strings();

    /// The process-wide holder, created on first use and never destroyed. The composition root
    /// gives it the device's language provider before it first applies the saved language.
    [[nodiscard]] static Strings& instance();

    void setDeviceLanguageProvider(std::shared_ptr<const domain::DeviceLanguageProvider> device);

    /// The active bundle.
    [[nodiscard]] const AppStrings& current() const noexcept {
        return *current_.load(std::memory_order_acquire);
    }

    /// Calls `observer` with the new bundle after each change of the active one. Making the
    /// active bundle active again is no change and calls no one.
    [[nodiscard]] Subscription subscribe(Observer observer);

    /// The bundle for a language setting: a concrete language gives its own bundle, SYSTEM the
    /// one whose language code is the primary subtag of `deviceLanguage`, English otherwise.
    [[nodiscard]] static const AppStrings& forLanguage(
        domain::AppLanguage language, std::optional<std::string_view> deviceLanguage);

    /// Makes the bundle of `language` active, asking the device for its preferred language on
    /// every call (so SYSTEM follows the device as it is now).
    void useLanguage(domain::AppLanguage language);

private:
    [[nodiscard]] std::shared_ptr<const domain::DeviceLanguageProvider> deviceProvider() const;

    std::atomic<const AppStrings*> current_;
    std::shared_ptr<Subscription::Observers> observers_;
    mutable std::mutex deviceMutex_;
    std::shared_ptr<const domain::DeviceLanguageProvider> device_;
};

}  // namespace cartavo::i18n
