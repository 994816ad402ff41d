#pragma once

#include "util/files/RandomAccessBytes.h"

namespace cartavo::domain {

/// The readable side of a file opened by LocalFile::open; the archive codec of util reads from
/// the same interface.
using RandomAccessBytes = util::RandomAccessBytes;

}  // namespace cartavo::domain
