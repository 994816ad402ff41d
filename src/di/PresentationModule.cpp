#include "di/PresentationModule.h"

#include <memory>

namespace cartavo::di {

void bindPresentationModule(PresentationModule& module) {
    module.navigator.bind([] { return std::make_shared<presentation::Navigator>(true); });
}

}  // namespace cartavo::di
