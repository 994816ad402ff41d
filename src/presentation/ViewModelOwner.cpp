#include "presentation/ViewModelOwner.h"

#include <QQmlEngine>

#include "presentation/apps/AppsViewModel.h"
#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"
#include "presentation/scanner/ScannerViewModel.h"
#include "presentation/search/LookUpViewModel.h"
#include "presentation/update/AppUpdateViewModel.h"
#include "util/AppLog.h"

namespace cartavo::presentation {

std::unique_ptr<QObject> ViewModelFactories::make(const std::type_info& type) const {
    const auto found = makers_.find(std::type_index(type));
    if (found == makers_.end()) {
        throw std::logic_error(std::string("no view model is made as ") + type.name());
    }
    return found->second();
}

ViewModelOwner::ViewModelOwner(const ViewModelFactories& factories, QObject* parent)
    : QObject(parent), factories_(factories) {}

ViewModelOwner::~ViewModelOwner() {
    clear();
}

void ViewModelOwner::clear() noexcept {
    while (!held_.empty()) {
        // Out of the list first, so that a view model ending sees the owner without itself.
        std::unique_ptr<QObject> last = std::move(held_.back().second);
        held_.pop_back();
        last.reset();
    }
}

QObject* ViewModelOwner::find(const std::type_info& type) const {
    for (const auto& [held, viewModel] : held_) {
        if (held == std::type_index(type)) return viewModel.get();
    }
    return nullptr;
}

QObject& ViewModelOwner::getOf(const std::type_info& type) {
    if (QObject* found = find(type)) return *found;
    std::unique_ptr<QObject> made = factories_.make(type);
    if (!made) throw std::logic_error(std::string("no view model came for ") + type.name());
    QObject& viewModel = *made;
    // The owner decides when it ends, never QML's garbage collector.
    QQmlEngine::setObjectOwnership(&viewModel, QQmlEngine::CppOwnership);
    held_.emplace_back(std::type_index(type), std::move(made));
    return viewModel;
}

QObject* ViewModelOwner::forQml(const std::type_info& type) {
    try {
        return &getOf(type);
    } catch (const std::exception& error) {
        util::AppLog::log("ViewModels", [&] { return std::string("not made: ") + error.what(); });
        return nullptr;
    }
}

QObject* ViewModelOwner::pricingRegionOnboarding() {
    return forQml(typeid(PricingRegionOnboardingViewModel));
}

QObject* ViewModelOwner::scanner() {
    return forQml(typeid(ScannerViewModel));
}

QObject* ViewModelOwner::lookUp() {
    return forQml(typeid(LookUpViewModel));
}

QObject* ViewModelOwner::apps() {
    return forQml(typeid(AppsViewModel));
}

QObject* ViewModelOwner::appUpdate() {
    return forQml(typeid(AppUpdateViewModel));
}

}  // namespace cartavo::presentation
