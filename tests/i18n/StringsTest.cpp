// The bundles and the holder of the active one: which bundle a setting gives, identity, the
// separators, change notification without repeats, and reads from worker threads.

#include "i18n/Strings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "i18n/TextChecks.h"

namespace cartavo::i18n {
namespace {

using domain::AppLanguage;
using testing::allBundles;

// The device's preferred language as a test sets it; counts how often it was asked.
class FakeDeviceLanguage final : public domain::DeviceLanguageProvider {
public:
    explicit FakeDeviceLanguage(std::optional<std::string> tag) : tag_(std::move(tag)) {}

    std::optional<std::string> deviceLanguageCode() const override {
        const std::lock_guard lock(mutex_);
        ++questions_;
        return tag_;
    }

    void set(std::optional<std::string> tag) {
        const std::lock_guard lock(mutex_);
        tag_ = std::move(tag);
    }

    int questions() const {
        const std::lock_guard lock(mutex_);
        return questions_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::string> tag_;
    mutable int questions_ = 0;
};

TEST(StringsTest, BundlesCarryTheirLanguageSeparatorsAndAreas) {
    struct Row {
        const AppStrings& bundle;
        AppLanguage language;
        char16_t decimal;
        char16_t grouping;
        bool currencyAfter;
        const CommonStrings& common;
        const MessageStrings& messages;
    };
    const Row rows[] = {
        {englishStrings(), AppLanguage::ENGLISH, u'.', u',', false, englishCommonStrings(),
         englishMessageStrings()},
        {germanStrings(), AppLanguage::GERMAN, u',', u'.', true, germanCommonStrings(),
         germanMessageStrings()},
        // A narrow no-break space, neither a plain space nor U+00A0.
        {frenchStrings(), AppLanguage::FRENCH, u',', u'\u202F', true, frenchCommonStrings(),
         frenchMessageStrings()},
        {italianStrings(), AppLanguage::ITALIAN, u',', u'.', true, italianCommonStrings(),
         italianMessageStrings()},
        {spanishStrings(), AppLanguage::SPANISH, u',', u'.', true, spanishCommonStrings(),
         spanishMessageStrings()},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.bundle.language(), r.language);
        EXPECT_EQ(r.bundle.decimalSeparator(), r.decimal);
        EXPECT_EQ(r.bundle.groupingSeparator(), r.grouping);
        EXPECT_EQ(r.bundle.currencyAfterAmount(), r.currencyAfter);
        EXPECT_EQ(&r.bundle.common(), &r.common);
        EXPECT_EQ(&r.bundle.messages(), &r.messages);
    }
    // The seven areas of the five bundles are 35 distinct objects.
    std::set<const void*> areas;
    for (const AppStrings* s : allBundles()) {
        areas.insert({&s->common(), &s->scan(), &s->price(), &s->own(), &s->components(),
                      &s->screens(), &s->messages()});
    }
    EXPECT_EQ(areas.size(), 35u);
}

TEST(StringsTest, ForLanguageResolvesSystemAgainstTheDevice) {
    struct Case {
        const char* name;
        AppLanguage language;
        std::optional<std::string_view> device;
        const AppStrings& expected;
    };
    const Case cases[] = {
        {"system, Swiss German device", AppLanguage::SYSTEM, "de-CH", germanStrings()},
        {"system, Brazilian device", AppLanguage::SYSTEM, "pt-BR", englishStrings()},
        {"system, no device language", AppLanguage::SYSTEM, std::nullopt, englishStrings()},
        {"system, Canadian French", AppLanguage::SYSTEM, "fr_CA", frenchStrings()},
        {"a concrete setting ignores the device", AppLanguage::FRENCH, "de", frenchStrings()},
        {"English", AppLanguage::ENGLISH, "it", englishStrings()},
        {"Spanish", AppLanguage::SPANISH, std::nullopt, spanishStrings()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(&Strings::forLanguage(c.language, c.device), &c.expected) << c.name;
    }
    EXPECT_EQ(&Strings::forLanguage(AppLanguage::ITALIAN, std::nullopt),
              &Strings::forLanguage(AppLanguage::ITALIAN, "de"));
}

TEST(StringsTest, StartsInEnglishAndFollowsTheSetting) {
    auto device = std::make_shared<FakeDeviceLanguage>("de-CH");
    Strings strings(device);
    EXPECT_EQ(&strings.current(), &englishStrings());
    strings.useLanguage(AppLanguage::SYSTEM);
    EXPECT_EQ(&strings.current(), &germanStrings());
    // The device is asked on every call, a concrete setting included.
    strings.useLanguage(AppLanguage::ITALIAN);
    EXPECT_EQ(&strings.current(), &italianStrings());
    EXPECT_EQ(device->questions(), 2);
    device->set("es-MX");
    strings.useLanguage(AppLanguage::SYSTEM);
    EXPECT_EQ(&strings.current(), &spanishStrings());
    // Without a device provider SYSTEM is English.
    Strings bare;
    bare.useLanguage(AppLanguage::SYSTEM);
    EXPECT_EQ(&bare.current(), &englishStrings());
}

TEST(StringsTest, SameLanguageTwiceNotifiesOnce) {
    auto device = std::make_shared<FakeDeviceLanguage>("fr-FR");
    Strings strings(device);
    std::vector<AppLanguage> seen;
    auto subscription =
        strings.subscribe([&](const AppStrings& s) { seen.push_back(s.language()); });
    strings.useLanguage(AppLanguage::GERMAN);
    strings.useLanguage(AppLanguage::GERMAN);
    EXPECT_EQ(seen, std::vector<AppLanguage>{AppLanguage::GERMAN});
    // SYSTEM on a French device, then FRENCH itself: the same bundle, so no second call.
    strings.useLanguage(AppLanguage::SYSTEM);
    strings.useLanguage(AppLanguage::FRENCH);
    EXPECT_EQ(seen, (std::vector<AppLanguage>{AppLanguage::GERMAN, AppLanguage::FRENCH}));
    // English is the start, so choosing it first changes nothing.
    Strings fresh;
    int calls = 0;
    auto other = fresh.subscribe([&](const AppStrings&) { ++calls; });
    fresh.useLanguage(AppLanguage::ENGLISH);
    EXPECT_EQ(calls, 0);
}

TEST(StringsTest, EndedSubscriptionsAreNotCalled) {
    Strings strings;
    int first = 0, second = 0;
    auto a = strings.subscribe([&](const AppStrings&) { ++first; });
    Strings::Subscription b;
    // An observer may end another subscription while it is being notified.
    b = strings.subscribe([&](const AppStrings&) { ++second; });
    auto ender = strings.subscribe([&](const AppStrings&) { b.reset(); });
    strings.useLanguage(AppLanguage::GERMAN);
    const int secondAfterFirstChange = second;
    strings.useLanguage(AppLanguage::SPANISH);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, secondAfterFirstChange);  // not called after its end
    a.reset();
    strings.useLanguage(AppLanguage::ITALIAN);
    EXPECT_EQ(first, 2);
    // A subscription that outlives its holder ends quietly.
    auto holder = std::make_unique<Strings>();
    auto orphan = holder->subscribe([](const AppStrings&) {});
    holder.reset();
    orphan.reset();
}

TEST(StringsTest, TheProcessWideHolderStartsInEnglish) {
    EXPECT_EQ(&Strings::instance().current(), &englishStrings());
}

TEST(StringsTest, WorkersReadWhileTheMainThreadSwitches) {
    auto device = std::make_shared<FakeDeviceLanguage>("it-IT");
    Strings strings(device);
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    const std::set<std::string> known = [] {
        std::set<std::string> texts;
        for (const AppStrings* s : allBundles())
            texts.insert(std::string(s->messages().timedOut()));
        return texts;
    }();
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([&] {
            // A message built from the bundle read at that moment is whole, in one language.
            while (!stop.load()) {
                const AppStrings& active = strings.current();
                const std::string message(active.messages().timedOut());
                EXPECT_TRUE(known.contains(message)) << message;
                reads.fetch_add(1);
            }
        });
    }
    std::atomic<int> notified{0};
    auto subscription = strings.subscribe([&](const AppStrings&) { notified.fetch_add(1); });
    const AppLanguage cycle[] = {AppLanguage::GERMAN, AppLanguage::SYSTEM, AppLanguage::FRENCH,
                                 AppLanguage::SPANISH, AppLanguage::ENGLISH};
    int switches = 0;
    // Keep switching until the workers have read a good number of times.
    while (reads.load() < 2000 || switches < 50) {
        strings.useLanguage(cycle[switches % 5]);
        ++switches;
    }
    stop.store(true);
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(notified.load(), switches);  // every step of the cycle is a change
}

}  // namespace
}  // namespace cartavo::i18n
