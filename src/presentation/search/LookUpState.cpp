#include "presentation/search/LookUpState.h"

#include "util/text/Unicode.h"

namespace cartavo::presentation {

bool isBlank(std::string_view text) noexcept {
    return util::trim(text).empty();
}

std::string toString(const LookUpQuery& q) {
    return "LookUpQuery(text=" + q.text + ", console=" + q.console.value_or("null") + ")";
}

std::string toString(const LookUpResults& r) {
    const auto* found = std::get_if<LookUpFound>(&r);
    if (found == nullptr) return "Idle";
    std::string text = "Found(query=" + toString(found->query) + ", results=[";
    for (std::size_t i = 0; i < found->results.size(); ++i) {
        if (i > 0) text += ", ";
        text += domain::toString(found->results[i]);
    }
    text += "], owned=[";
    bool first = true;
    for (const std::size_t index : found->owned) {
        if (!std::exchange(first, false)) text += ", ";
        text += domain::toString(found->results[index]);
    }
    return text + "])";
}

namespace {
std::string keys(const std::vector<Console>& consoles) {
    std::string text = "[";
    for (std::size_t i = 0; i < consoles.size(); ++i) {
        if (i > 0) text += ", ";
        text += consoles[i].first;
    }
    return text + "]";
}
}  // namespace

std::string toString(const ConsoleChips& c) {
    return "ConsoleChips(shown=" + keys(c.shown) + ", all=" + keys(c.all) + ")";
}

}  // namespace cartavo::presentation
