#include "domain/usecase/LotToOwn.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {

std::string toString(const LotToOwn& l) {
    return util::RecordText("LotToOwn")
        .add("toAdd", l.toAdd)
        .add("alreadyOwned", l.alreadyOwned)
        .str();
}

}  // namespace cartavo::domain
