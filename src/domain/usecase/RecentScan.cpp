#include "domain/usecase/RecentScan.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {

std::string toString(const RecentScan& r) {
    return util::RecordText("RecentScan")
        .add("scan", r.scan)
        .add("owned", r.owned)
        .add("awaitingPrice", r.awaitingPrice)
        .str();
}

}  // namespace cartavo::domain
