#include "presentation/about/AppVersion.h"

#include "BuildKonfig.h"
#include "util/text/Unicode.h"

namespace cartavo::presentation {

std::string AppVersion::label(std::string_view unknown) const {
    const bool hasName = !util::isBlank(name);
    const bool hasBuild = !util::isBlank(build);
    if (hasName && (!hasBuild || build == name)) return name;
    if (hasName) return name + " (" + build + ")";
    if (hasBuild) return build;
    return std::string(unknown);
}

AppVersion rememberAppVersion() {
    return AppVersion{std::string(BuildKonfig::VERSION_NAME),
                      std::to_string(BuildKonfig::BUILD_CODE)};
}

}  // namespace cartavo::presentation
