#include "presentation/lot/LotSummaryView.h"

#include <QQmlEngine>
#include <exception>
#include <string>

#include "util/AppLog.h"

namespace cartavo::presentation {
namespace {

/// The maker as installed on an engine.
class InstalledMaker : public QObject {
public:
    InstalledMaker(LotSummaryView::Maker given, QObject* parent)
        : QObject(parent), make(std::move(given)) {
        setObjectName(QStringLiteral("cartavo.lotSummaryMaker"));
    }
    LotSummaryView::Maker make;
};

}  // namespace

void LotSummaryView::install(QQmlEngine& engine, Maker make) {
    new InstalledMaker(std::move(make), &engine);
}

LotSummaryView::LotSummaryView(QObject* parent) : QObject(parent) {}

LotSummaryView::~LotSummaryView() {
    QObject::disconnect(gone_);
}

void LotSummaryView::componentComplete() {
    if (viewModel_ || owned_) return;
    QQmlEngine* engine = qmlEngine(this);
    if (engine == nullptr) return;
    const auto installed = engine->findChildren<InstalledMaker*>(
        QStringLiteral("cartavo.lotSummaryMaker"), Qt::FindDirectChildrenOnly);
    if (installed.isEmpty() || !installed.last()->make) return;
    try {
        owned_ = installed.last()->make();
    } catch (const std::exception& error) {
        util::AppLog::log("LotSummary", [&] {
            return std::string("No view model for the lot: ") + error.what();
        });
        return;
    }
    follow(owned_.get());
}

void LotSummaryView::setViewModel(LotSummaryViewModel* viewModel) {
    if (viewModel == viewModel_) return;
    owned_.reset();
    follow(viewModel);
}

void LotSummaryView::follow(LotSummaryViewModel* viewModel) {
    QObject::disconnect(gone_);
    viewModel_ = viewModel;
    if (viewModel != nullptr) {
        QQmlEngine::setObjectOwnership(viewModel, QQmlEngine::CppOwnership);
        gone_ = connect(viewModel, &QObject::destroyed, this, [this] {
            viewModel_ = nullptr;
            Q_EMIT viewModelChanged();
        });
    }
    Q_EMIT viewModelChanged();
}

}  // namespace cartavo::presentation
