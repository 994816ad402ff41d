#include "presentation/components/ComponentServices.h"

#include "presentation/QtMainDispatcher.h"
#include "util/concurrent/SystemTime.h"

namespace cartavo::presentation {

util::MainDispatcher& ComponentServices::mainDispatcher() const {
    if (main != nullptr) return *main;
    static QtMainDispatcher* const process = new QtMainDispatcher();
    return *process;
}

const util::TimeSource& ComponentServices::timeSource() const {
    return time != nullptr ? *time : util::SystemTime::instance();
}

}  // namespace cartavo::presentation
