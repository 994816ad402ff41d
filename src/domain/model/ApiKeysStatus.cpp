#include "domain/model/ApiKeysStatus.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {

std::string toString(const Loading& /*s*/) {
    return "Loading";
}

std::string toString(const Ready& s) {
    return util::RecordText("Ready").add("source", s.source).str();
}

std::string toString(const Unavailable& s) {
    return util::RecordText("Unavailable")
        .add("problem", s.problem)
        .add("retrying", s.retrying)
        .str();
}

std::string toString(const ApiKeysStatus& s) {
    return std::visit([](const auto& v) { return toString(v); }, s);
}

}  // namespace cartavo::domain
