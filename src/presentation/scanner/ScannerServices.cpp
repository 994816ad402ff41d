#include "presentation/scanner/ScannerServices.h"

#include <QQmlEngine>

namespace cartavo::presentation {

namespace {
const QString NAME = QStringLiteral("cartavo.scannerServices");
}  // namespace

ScannerServices::ScannerServices(Parts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {
    setObjectName(NAME);
}

void ScannerServices::install(QQmlEngine& engine, Parts parts) {
    // The newest child wins in `of`; older sets stay for objects that hold on to them.
    new ScannerServices(std::move(parts), &engine);
}

ScannerServices& ScannerServices::of(QQmlEngine* engine) {
    if (engine != nullptr) {
        const auto installed =
            engine->findChildren<ScannerServices*>(NAME, Qt::FindDirectChildrenOnly);
        if (!installed.isEmpty()) return *installed.last();
    }
    static ScannerServices* const empty = new ScannerServices(Parts{}, nullptr);
    return *empty;
}

bool ScannerServices::hasCamera() const {
    if (!parts_.openCamera) return false;
    if (!parts_.cameraPresent) return true;
    if (!cameraPresent_) cameraPresent_ = parts_.cameraPresent();
    return *cameraPresent_;
}

ScannerServices* ScannerServices::create(QQmlEngine* engine, QJSEngine*) {
    auto* services = &of(engine);
    QQmlEngine::setObjectOwnership(services, QQmlEngine::CppOwnership);
    return services;
}

}  // namespace cartavo::presentation
