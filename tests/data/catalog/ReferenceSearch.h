#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/catalog/CatalogLookup.h"
#include "data/db/Connection.h"
#include "domain/model/CatalogGame.h"

namespace cartavo::testing {

/// The word and title searches as one statement each over catalog_games alone, testing every
/// release with LIKE, ties broken by the representative's id: what the word index must answer.
/// Returns the ids of the rows, in order.
class ReferenceSearch {
public:
    void open(const std::filesystem::path& file);

    [[nodiscard]] std::vector<int64_t> words(std::vector<std::string> words,
                                             const std::string& preferredRegion,
                                             const std::optional<std::string>& platform,
                                             int32_t limit);
    [[nodiscard]] std::vector<int64_t> titles(const data::CatalogLookup::Query& query,
                                              const std::string& preferredRegion,
                                              const std::optional<std::string>& platform,
                                              int32_t limit);

private:
    std::vector<int64_t> run(const std::string& sql, const std::vector<std::string>& texts,
                             const std::optional<std::string>& platform, int32_t limit);

    std::unique_ptr<data::db::Connection> connection_;
};

[[nodiscard]] std::vector<int64_t> idsOf(const std::vector<domain::CatalogGame>& games);

}  // namespace cartavo::testing
