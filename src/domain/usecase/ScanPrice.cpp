#include "domain/usecase/ScanPrice.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {

std::string toString(const ScanPrice& p) {
    return util::RecordText("ScanPrice").add("cents", p.cents).add("currency", p.currency).str();
}

}  // namespace cartavo::domain
