#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace cartavo::data {

/// What the model clients' failures share: an HTTP status (or the status standing for a
/// time-out) beside a message that may be shown as it stands.
class ModelHttpException : public std::runtime_error {
public:
    [[nodiscard]] int32_t status() const noexcept { return status_; }

protected:
    ModelHttpException(int32_t status, const std::string& message)
        : std::runtime_error(message), status_(status) {}

    [[nodiscard]] bool statusIn(std::span<const int32_t> statuses) const noexcept {
        return std::find(statuses.begin(), statuses.end(), status_) != statuses.end();
    }

private:
    int32_t status_;
};

}  // namespace cartavo::data
