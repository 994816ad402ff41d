#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "domain/repository/DeviceLocale.h"

namespace cartavo::testing {

/// DeviceLocale whose answers the test sets; none for both at first.
class FakeDeviceLocale final : public domain::DeviceLocale {
public:
    std::optional<std::string> deviceLanguageCode() const override;
    std::optional<std::string> deviceCountryCode() const override;

    void setLanguage(std::optional<std::string> code);
    void setCountry(std::optional<std::string> code);

private:
    mutable std::mutex mutex_;
    std::optional<std::string> language_;
    std::optional<std::string> country_;
};

}  // namespace cartavo::testing
