#pragma once

#include "util/files/ByteSink.h"

namespace cartavo::domain {

/// The writable side of a file opened by LocalFile::sink; the archive codec of util writes to the
/// same interface.
using ByteSink = util::ByteSink;

}  // namespace cartavo::domain
