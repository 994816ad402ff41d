#include "data/recognition/remote/JsonFence.h"

#include "util/text/Unicode.h"

namespace cartavo::data {

std::string stripJsonFence(std::string_view text) {
    constexpr std::string_view FENCE = "```";
    std::string_view t = util::trim(text);
    if (t.starts_with(FENCE)) {
        t.remove_prefix(FENCE.size());
        if (t.starts_with("json")) t.remove_prefix(4);
        if (t.ends_with(FENCE)) t.remove_suffix(FENCE.size());
        t = util::trim(t);
    }
    if (!(t.starts_with('{') && t.ends_with('}'))) {
        const std::size_t open = t.find('{');
        const std::size_t close = t.rfind('}');
        if (open != std::string_view::npos && close != std::string_view::npos && open < close) {
            t = t.substr(open, close - open + 1);
        }
    }
    return std::string(t);
}

}  // namespace cartavo::data
