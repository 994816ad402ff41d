#pragma once

#include <optional>
#include <string>

namespace cartavo::domain {

/// The device's preferred language (which the app's texts follow until a language is saved),
/// answered by the platform layer from the locale settings at
/// each call (nothing is cached), so that a language change on the device counts from the next
/// question on.
class DeviceLanguageProvider {
public:
    virtual ~DeviceLanguageProvider() = default;

    /// The first of the device's preferred languages as a language tag ("de-CH"), or none when
    /// the list is empty or its first entry is blank.
    [[nodiscard]] virtual std::optional<std::string> deviceLanguageCode() const = 0;
};

}  // namespace cartavo::domain
