#pragma once

#include <optional>
#include <string>

#include "domain/repository/DeviceLanguageProvider.h"

namespace cartavo::domain {

/// The two questions about the device's locale that the platform layer answers. Both read the
/// locale settings at every call and cache nothing, so a change on the device counts from the
/// next question on. Safe from any thread.
class DeviceLocale : public DeviceLanguageProvider {
public:
    /// The country code of the device's current locale ("CA", "GB"), or none when the locale has
    /// no country or the code is blank.
    [[nodiscard]] virtual std::optional<std::string> deviceCountryCode() const = 0;
};

}  // namespace cartavo::domain
