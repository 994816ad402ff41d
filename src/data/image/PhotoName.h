#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cartavo::data {

/// The names of the files in the photo folder. Stored rows and backups carry bare names, which
/// are joined to the folder only after this check: a name is 1 to 128 characters of A-Z, a-z,
/// 0-9, ".", "_" and "-", and does not start with a dot. So it is always one path component
/// inside the folder ("/", "..", NUL and hidden names are refused). Pure, safe from any thread.
struct PhotoName {
    static constexpr std::size_t MAX_LENGTH = 128;

    [[nodiscard]] static bool isValid(std::string_view name) noexcept;

    /// A valid name for any `name`: each character a name cannot hold becomes "_", a leading dot
    /// gets a "_" before it, and a name too long keeps its end (the extension). A valid name
    /// stays as it is.
    [[nodiscard]] static std::string heldForm(std::string_view name);

    /// The name of a new scan photo: "scan-" + `epochMillis` + "-" + `number` + ".jpg", both in
    /// decimal without padding (number from 0 to 999999).
    [[nodiscard]] static std::string forScan(int64_t epochMillis, int32_t number);
};

}  // namespace cartavo::data
