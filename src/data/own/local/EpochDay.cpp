#include "data/own/local/EpochDay.h"

#include "util/time/Instant.h"

namespace cartavo::data {

int64_t epochDay(int64_t epochMillis, const util::TimeZone& timeZone) {
    return timeZone.epochDay(util::Instant::fromEpochMilliseconds(epochMillis));
}

}  // namespace cartavo::data
