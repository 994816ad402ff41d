#pragma once

#include <stdexcept>
#include <string>

#include "domain/model/ApiKeysProblem.h"

namespace cartavo::data {

/// A failed key fetch and the problem it shows. The message is English and meant for the log;
/// it never holds a key.
class ApiKeysFetchException : public std::runtime_error {
public:
    ApiKeysFetchException(domain::ApiKeysProblem problem, const std::string& message)
        : std::runtime_error(message), problem_(problem) {}

    [[nodiscard]] domain::ApiKeysProblem problem() const noexcept { return problem_; }

private:
    domain::ApiKeysProblem problem_;
};

}  // namespace cartavo::data
