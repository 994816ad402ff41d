#pragma once

#include <string_view>

#include "platform/recognition/readers/PixelReaders.h"

namespace cartavo::platform {

/// Finds the pixel readers in their module (libcartavo_readers.so), which links Tesseract,
/// Leptonica and zbar: linked into the program, those would be loaded and relocated before its
/// first frame although only a reading of a photo needs them.
///
/// Thread contract: any thread. The first call loads the module and blocks while it and the
/// libraries it links are read and relocated (tens of milliseconds); later calls return at once.
/// Errors: a module that cannot be loaded (its file missing, a library it needs missing, its
/// entry point missing) throws util::SharedLibraryError naming it and why, on every call, and
/// writes that to the log; the next call tries again.
class PixelReadersLoader {
public:
    /// A way to reach the readers; the recognizers take one, so that a test can give another.
    using Get = readers::PixelReaders& (*)();

    /// The app's readers, "cartavo_readers", loaded once per process.
    [[nodiscard]] static readers::PixelReaders& get();

    /// The readers of module `name`, loaded unless it already is.
    [[nodiscard]] static readers::PixelReaders& load(std::string_view name);
};

}  // namespace cartavo::platform
