#include "data/backup/BackupJsonCodec.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "domain/model/ItemCondition.h"
#include "util/json/AppJson.h"
#include "util/json/JsonException.h"

namespace cartavo::data {
namespace {

bool isConditionName(std::string_view name) {
    const auto& names = domain::EnumTraits<domain::ItemCondition>::names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

void requireCondition(const std::optional<std::string>& name, std::string_view rows, size_t index,
                      std::string_view key) {
    if (name && !isConditionName(*name)) {
        throw util::JsonException("unknown condition '" + *name + "' at $." + std::string(rows)
                                  + "[" + std::to_string(index) + "]." + std::string(key));
    }
}

}  // namespace

std::string BackupJsonCodec::encode(const BackupJson& document) {
    return util::AppJson::encode(document);
}

BackupJson BackupJsonCodec::decode(std::string_view text) {
    return decode(parse(text));
}

BackupJson BackupJsonCodec::decode(util::JsonValue&& value) {
    BackupJson document = util::StrictJson::decodeValue<BackupJson>(std::move(value));
    for (size_t i = 0; i < document.scans.size(); ++i) {
        requireCondition(document.scans[i].priceCondition, "scans", i, "priceCondition");
        requireCondition(document.scans[i].detectedCondition, "scans", i, "detectedCondition");
    }
    for (size_t i = 0; i < document.owned.size(); ++i) {
        requireCondition(document.owned[i].condition, "owned", i, "condition");
    }
    return document;
}

}  // namespace cartavo::data
