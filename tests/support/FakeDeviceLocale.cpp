#include "support/FakeDeviceLocale.h"

#include <utility>

namespace cartavo::testing {

std::optional<std::string> FakeDeviceLocale::deviceLanguageCode() const {
    std::lock_guard lock(mutex_);
    return language_;
}

std::optional<std::string> FakeDeviceLocale::deviceCountryCode() const {
    std::lock_guard lock(mutex_);
    return country_;
}

void FakeDeviceLocale::setLanguage(std::optional<std::string> code) {
    std::lock_guard lock(mutex_);
    language_ = std::move(code);
}

void FakeDeviceLocale::setCountry(std::optional<std::string> code) {
    std::lock_guard lock(mutex_);
    country_ = std::move(code);
}

}  // namespace cartavo::testing
