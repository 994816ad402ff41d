#pragma once

#include <optional>
#include <string>

#include "domain/repository/DeviceLocale.h"

namespace cartavo::platform {

/// The device's locale as Qt reads it from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
/// LANG). Each call asks again. Safe from any thread.
class DesktopDeviceLocale final : public domain::DeviceLocale {
public:
    /// The first of the user's interface languages as a tag ("de-DE"), whole, or none when there
    /// is none or it is blank.
    [[nodiscard]] std::optional<std::string> deviceLanguageCode() const override;
    /// The locale's two-letter territory code ("DE"), or none when the locale names none.
    [[nodiscard]] std::optional<std::string> deviceCountryCode() const override;
};

}  // namespace cartavo::platform
