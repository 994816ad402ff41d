#include "data/firebase/FirebaseConfig.h"

#include "util/text/TextForm.h"
#include "util/text/Unicode.h"

namespace cartavo::data {

bool FirebaseConfig::isSetUp() const noexcept {
    return !util::isBlank(projectId) && !util::isBlank(apiKey);
}

std::string toString(const FirebaseConfig& config) {
    return util::RecordText("FirebaseConfig")
        .add("projectId", config.projectId)
        .add("apiKey", util::isBlank(config.apiKey) ? "none" : "set")
        .str();
}

}  // namespace cartavo::data
