#include "presentation/gamedetail/PricePageServices.h"

#include <QQmlEngine>

namespace cartavo::presentation {
namespace {

const QString NAME = QStringLiteral("cartavo.pricePageServices");

}  // namespace

PricePageServices::PricePageServices(Parts parts, QObject* parent)
    : QObject(parent), stores_(parts.stores), apiKeys_(parts.apiKeys) {
    setObjectName(NAME);
}

void PricePageServices::install(QQmlEngine& engine, Parts parts) {
    for (PricePageServices* old :
         engine.findChildren<PricePageServices*>(NAME, Qt::FindDirectChildrenOnly)) {
        delete old;
    }
    new PricePageServices(parts, &engine);
}

PricePageServices::Parts PricePageServices::of(QQmlEngine* engine) {
    if (engine == nullptr) return {};
    const auto installed =
        engine->findChildren<PricePageServices*>(NAME, Qt::FindDirectChildrenOnly);
    if (installed.isEmpty()) return {};
    return {.stores = installed.last()->stores_.data(), .apiKeys = installed.last()->apiKeys_};
}

}  // namespace cartavo::presentation
