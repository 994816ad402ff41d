#include "presentation/components/ComponentServices.h"

#include <QQmlEngine>

#include "presentation/QtMainDispatcher.h"
#include "util/concurrent/SystemTime.h"

namespace cartavo::presentation {

ComponentServices::ComponentServices(Parts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {
    if (parts_.main == nullptr) ownMain_ = std::make_unique<QtMainDispatcher>();
    main_ = parts_.main != nullptr ? parts_.main : ownMain_.get();
    time_ = parts_.time != nullptr ? parts_.time : &util::SystemTime::instance();
}

void ComponentServices::install(QQmlEngine& engine, Parts parts) {
    // The newest child wins in `of`; older sets stay alive for objects that hold on to them.
    auto* services = new ComponentServices(std::move(parts), &engine);
    services->setObjectName(QStringLiteral("cartavo.componentServices"));
}

ComponentServices& ComponentServices::of(QQmlEngine* engine) {
    if (engine != nullptr) {
        const auto installed = engine->findChildren<ComponentServices*>(
            QStringLiteral("cartavo.componentServices"), Qt::FindDirectChildrenOnly);
        if (!installed.isEmpty()) return *installed.last();
    }
    // One default set for the process, made on the GUI thread by the first component that asks.
    static ComponentServices* const fallback = new ComponentServices(Parts{}, nullptr);
    return *fallback;
}

}  // namespace cartavo::presentation
