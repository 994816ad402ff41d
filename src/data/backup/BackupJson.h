#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/backup/OwnedJson.h"
#include "data/backup/ScanJson.h"
#include "data/backup/ValueJson.h"
#include "util/json/JsonCodec.h"

namespace cartavo::data {

/// The backup document, the archive's entry "backup.json": every row of the three collection
/// tables. Photos travel as entries of their own, named PHOTO_PREFIX + the photo's file name.
/// BackupJsonCodec writes and reads it.
struct BackupJson {
    static constexpr int32_t FORMAT = 1;
    static constexpr std::string_view APP = "Cartavo";
    static constexpr std::string_view ENTRY_NAME = "backup.json";
    static constexpr std::string_view PHOTO_PREFIX = "photos/";

    /// The format number of the writer.
    int32_t format = 0;
    /// The application that wrote the document.
    std::string app;
    /// Milliseconds since 1970-01-01 00:00 UTC.
    int64_t createdAt = 0;
    std::vector<ScanJson> scans;
    std::vector<OwnedJson> owned;
    std::vector<ValueJson> valueHistory;

    bool operator==(const BackupJson&) const = default;
};

constexpr auto jsonFields(util::JsonTag<BackupJson> /*unused*/) {
    using R = BackupJson;
    namespace json = util::json;
    return json::fields(json::required("format", &R::format), json::required("app", &R::app),
                        json::required("createdAt", &R::createdAt),
                        json::always("scans", &R::scans), json::always("owned", &R::owned),
                        json::always("valueHistory", &R::valueHistory));
}

/// "BackupJson(format=1, app=Cartavo, createdAt=..., scans=[...], ...)".
[[nodiscard]] std::string toString(const BackupJson& document);

}  // namespace cartavo::data
