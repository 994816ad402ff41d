#include "presentation/gamedetail/PricePageServices.h"

#include <QQmlEngine>

namespace cartavo::presentation {
namespace {

const QString NAME = QStringLiteral("cartavo.pricePageServices");

}  // namespace

PricePageServices::PricePageServices(Parts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {
    setObjectName(NAME);
}

void PricePageServices::install(QQmlEngine& engine, Parts parts) {
    for (PricePageServices* old :
         engine.findChildren<PricePageServices*>(NAME, Qt::FindDirectChildrenOnly)) {
        delete old;
    }
    new PricePageServices(std::move(parts), &engine);
}

PricePageServices::Parts PricePageServices::of(QQmlEngine* engine) {
    if (engine == nullptr) return {};
    const auto installed =
        engine->findChildren<PricePageServices*>(NAME, Qt::FindDirectChildrenOnly);
    if (installed.isEmpty()) return {};
    return installed.last()->parts_;
}

}  // namespace cartavo::presentation
