#include "domain/model/HalvexApp.h"

namespace cartavo::domain {

bool HalvexApp::isApp(std::string_view appId) const noexcept {
    if (appId == id) return true;
    return appId.size() > id.size() && appId.starts_with(id) && appId[id.size()] == '.';
}

}  // namespace cartavo::domain
