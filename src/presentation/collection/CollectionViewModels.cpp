#include "presentation/collection/CollectionViewModels.h"

#include <QQmlEngine>
#include <exception>

#include "presentation/collection/OwnViewModel.h"
#include "presentation/recent/RecentScansViewModel.h"
#include "util/AppLog.h"

namespace cartavo::presentation {

namespace {

/// The factories as installed on an engine.
class InstalledFactories : public QObject {
public:
    InstalledFactories(CollectionViewModels::Factories made, QObject* parent)
        : QObject(parent), factories(std::move(made)) {
        setObjectName(QStringLiteral("cartavo.collectionViewModels"));
    }
    CollectionViewModels::Factories factories;
};

template <class ViewModel, class Make>
ViewModel* made(std::unique_ptr<ViewModel>& held, const Make& make, const char* name) {
    if (held || !make) return held.get();
    try {
        held = make();
    } catch (const std::exception& error) {
        util::AppLog::log("CollectionViewModels",
                          [&] { return std::string(name) + " failed: " + error.what(); });
    }
    if (held) QQmlEngine::setObjectOwnership(held.get(), QQmlEngine::CppOwnership);
    return held.get();
}

}  // namespace

void CollectionViewModels::install(QQmlEngine& engine, Factories factories) {
    new InstalledFactories(std::move(factories), &engine);
}

CollectionViewModels* CollectionViewModels::create(QQmlEngine* engine, QJSEngine*) {
    Factories factories;
    if (engine != nullptr) {
        const auto installed = engine->findChildren<InstalledFactories*>(
            QStringLiteral("cartavo.collectionViewModels"), Qt::FindDirectChildrenOnly);
        if (!installed.isEmpty()) factories = installed.last()->factories;
    }
    return new CollectionViewModels(std::move(factories));
}

CollectionViewModels::CollectionViewModels(Factories factories)
    : factories_(std::move(factories)) {}

CollectionViewModels::~CollectionViewModels() = default;

OwnViewModel* CollectionViewModels::own() {
    return made(own_, factories_.own, "OwnViewModel");
}

RecentScansViewModel* CollectionViewModels::recent() {
    return made(recent_, factories_.recent, "RecentScansViewModel");
}

}  // namespace cartavo::presentation
