#include "data/recognition/barcode/BarcodeTitleLookup.h"

namespace cartavo::data {
namespace {

class NoBarcodeTitles final : public BarcodeTitleLookup {
public:
    std::vector<std::string> titlesFor(const std::string& /*gtin*/) override { return {}; }
};

}  // namespace

BarcodeTitleLookup& BarcodeTitleLookup::none() {
    static NoBarcodeTitles instance;
    return instance;
}

}  // namespace cartavo::data
