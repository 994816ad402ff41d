#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "domain/model/Enums.h"

namespace cartavo::domain {

/// A file that is not a backup this system can read. The message is for the log; the settings
/// screen chooses its text by the reason.
class InvalidBackupException : public std::runtime_error {
public:
    enum class Reason : uint8_t {
        /// Not an archive of this system, damaged, or unreadable.
        NOT_A_BACKUP,
        /// Written by a newer format version.
        TOO_NEW,
    };

    InvalidBackupException(Reason reason, const std::string& message)
        : std::runtime_error(message), reason_(reason) {}

    [[nodiscard]] Reason reason() const noexcept { return reason_; }

private:
    Reason reason_;
};

template <>
struct EnumTraits<InvalidBackupException::Reason> {
    static constexpr std::array<std::string_view, 2> names{"NOT_A_BACKUP", "TOO_NEW"};
};

}  // namespace cartavo::domain
