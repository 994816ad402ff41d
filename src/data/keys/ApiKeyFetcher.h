#pragma once

#include "domain/model/ApiKeys.h"

namespace cartavo::data {

/// Reads the session's service keys from the backend.
class ApiKeyFetcher {
public:
    virtual ~ApiKeyFetcher() = default;

    /// Blocks for the whole fetch; call it from a worker (Dispatchers::io()). Returns the keys
    /// the backend holds, empty where it holds none. Throws ApiKeysFetchException for every
    /// failure it recognises, and util::Cancelled.
    [[nodiscard]] virtual domain::ApiKeys fetch() = 0;
};

}  // namespace cartavo::data
