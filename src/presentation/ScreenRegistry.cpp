#include "presentation/ScreenRegistry.h"

#include <QQmlEngine>

#include "presentation/apps/AppsViewModel.h"
#include "presentation/collection/OwnViewModel.h"
#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"
#include "presentation/recent/RecentScansViewModel.h"
#include "presentation/scanner/ScannerServices.h"
#include "presentation/scanner/ScannerViewModel.h"
#include "presentation/search/LookUpViewModel.h"
#include "presentation/settings/BackupViewModel.h"
#include "presentation/settings/SettingsViewModel.h"
#include "presentation/update/AppUpdateViewModel.h"
#include "util/AppLog.h"

namespace cartavo::presentation {
namespace {

const QString ENGINES = QStringLiteral("cartavo.screenRegistry");

}  // namespace

std::unique_ptr<QObject> ViewModelFactories::make(const std::type_info& type) const {
    const auto found = makers_.find(std::type_index(type));
    if (found == makers_.end()) {
        throw std::logic_error(std::string("no view model is made as ") + type.name());
    }
    return found->second();
}

ScreenRegistry::ScreenRegistry(QQmlEngine* engine) : QObject(engine) {
    setObjectName(ENGINES);
}

ScreenRegistry::ScreenRegistry(ScreenRegistry& engines, QObject* parent)
    : QObject(parent), engines_(&engines) {}

ScreenRegistry::~ScreenRegistry() {
    clear();
}

ScreenRegistry& ScreenRegistry::of(QQmlEngine& engine) {
    if (auto* found = engine.findChild<ScreenRegistry*>(ENGINES, Qt::FindDirectChildrenOnly)) {
        return *found;
    }
    return *new ScreenRegistry(&engine);
}

ScreenRegistry& ScreenRegistry::of(QQmlEngine* engine) {
    if (engine != nullptr) return of(*engine);
    // Made on the GUI thread by the first object that asks, and kept for the process.
    static ScreenRegistry* const none = new ScreenRegistry(nullptr);
    return *none;
}

ScreenRegistry* ScreenRegistry::create(QQmlEngine* engine, QJSEngine*) {
    ScreenRegistry* registry = &of(engine);
    // The engine ends it as its child, never QML's garbage collector.
    QQmlEngine::setObjectOwnership(registry, QQmlEngine::CppOwnership);
    return registry;
}

std::shared_ptr<const void> ScreenRegistry::find(const std::type_info& type) const {
    const auto found = provided_.find(std::type_index(type));
    if (found != provided_.end()) return found->second;
    if (const ScreenRegistry* engines = engines_.data()) return engines->find(type);
    return nullptr;
}

void ScreenRegistry::clear() noexcept {
    while (!kept_.empty()) {
        // Out of the list first, so that a view model ending sees the registry without itself.
        std::unique_ptr<QObject> last = std::move(kept_.back().second);
        kept_.pop_back();
        last.reset();
    }
}

QObject* ScreenRegistry::held(const std::type_info& type) const {
    for (const auto& [kept, viewModel] : kept_) {
        if (kept == std::type_index(type)) return viewModel.get();
    }
    return nullptr;
}

std::unique_ptr<QObject> ScreenRegistry::makeOf(const std::type_info& type) const {
    std::unique_ptr<QObject> made = services<ViewModelFactories>()->make(type);
    if (!made) throw std::logic_error(std::string("no view model came for ") + type.name());
    // Its owner decides when it ends, never QML's garbage collector.
    QQmlEngine::setObjectOwnership(made.get(), QQmlEngine::CppOwnership);
    return made;
}

QObject& ScreenRegistry::getOf(const std::type_info& type) {
    if (QObject* found = held(type)) return *found;
    std::unique_ptr<QObject> made = makeOf(type);
    QObject& viewModel = *made;
    kept_.emplace_back(std::type_index(type), std::move(made));
    return viewModel;
}

QObject* ScreenRegistry::forQml(const std::type_info& type) {
    try {
        return &getOf(type);
    } catch (const std::exception& error) {
        util::AppLog::log("ScreenRegistry",
                          [&] { return std::string("not made: ") + error.what(); });
        return nullptr;
    }
}

template <class ViewModel>
ViewModel* ScreenRegistry::forQml() {
    return static_cast<ViewModel*>(forQml(typeid(ViewModel)));
}

PricingRegionOnboardingViewModel* ScreenRegistry::pricingRegionOnboarding() {
    return forQml<PricingRegionOnboardingViewModel>();
}
ScannerViewModel* ScreenRegistry::scanner() {
    return forQml<ScannerViewModel>();
}
LookUpViewModel* ScreenRegistry::lookUp() {
    return forQml<LookUpViewModel>();
}
AppsViewModel* ScreenRegistry::apps() {
    return forQml<AppsViewModel>();
}
AppUpdateViewModel* ScreenRegistry::appUpdate() {
    return forQml<AppUpdateViewModel>();
}
OwnViewModel* ScreenRegistry::own() {
    return forQml<OwnViewModel>();
}
RecentScansViewModel* ScreenRegistry::recent() {
    return forQml<RecentScansViewModel>();
}
SettingsViewModel* ScreenRegistry::settings() {
    return forQml<SettingsViewModel>();
}
BackupViewModel* ScreenRegistry::backup() {
    return forQml<BackupViewModel>();
}

bool ScreenRegistry::hasCamera() const {
    return services<ScannerServices>()->hasCamera();
}

}  // namespace cartavo::presentation
