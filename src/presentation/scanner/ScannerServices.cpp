#include "presentation/scanner/ScannerServices.h"

namespace cartavo::presentation {

bool ScannerServices::hasCamera() const {
    if (!openCamera) return false;
    if (!cameraPresent) return true;
    if (!cameraPresent_) cameraPresent_ = cameraPresent();
    return *cameraPresent_;
}

}  // namespace cartavo::presentation
