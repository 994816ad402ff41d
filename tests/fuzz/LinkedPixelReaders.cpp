// The fuzz targets compile the readers' module into themselves, instrumented like our other
// sources, instead of loading it: the app's loader is replaced by the module's entry point.
#include "platform/recognition/PixelReadersLoader.h"

namespace cartavo::platform {

readers::PixelReaders& PixelReadersLoader::get() {
    return *cartavo_pixel_readers();
}

}  // namespace cartavo::platform
