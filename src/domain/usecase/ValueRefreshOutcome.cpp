#include "domain/usecase/ValueRefreshOutcome.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {

std::string toString(const Updated& o) {
    return util::RecordText("Updated").add("valued", o.valued).add("total", o.total).str();
}

std::string toString(const NoPriceSources& /*o*/) {
    return "NoPriceSources";
}

std::string toString(const Limited& o) {
    return util::RecordText("Limited").add("valued", o.valued).add("total", o.total).str();
}

std::string toString(const SourcesFailed& o) {
    return util::RecordText("SourcesFailed").add("total", o.total).str();
}

std::string toString(const ValueRefreshOutcome& o) {
    return std::visit([](const auto& v) { return toString(v); }, o);
}

}  // namespace cartavo::domain
