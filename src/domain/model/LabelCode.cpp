#include "domain/model/LabelCode.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {

std::string toString(const LabelCode& c) {
    return util::RecordText("LabelCode")
        .add("code", c.code)
        .add("platform", c.platform)
        .add("region", c.region)
        .str();
}

}  // namespace cartavo::domain
