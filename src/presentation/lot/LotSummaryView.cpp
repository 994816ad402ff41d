/*
 * Gives the page its lot view model, either one made when QML completes the component or one
 * handed in through setViewModel. Both go through follow(), which swaps the pointer, the destroyed
 * connection and the signal together.
 */
#include "presentation/lot/LotSummaryView.h"

#include <QQmlEngine>
#include <exception>
#include <string>

#include "presentation/ScreenRegistry.h"
#include "util/AppLog.h"

namespace cartavo::presentation {

LotSummaryView::LotSummaryView(QObject* parent) : QObject(parent) {}

LotSummaryView::~LotSummaryView() {
    // Without this, destroying owned_ would run the lambda on a view already being torn down.
    QObject::disconnect(gone_);
}

void LotSummaryView::componentComplete() {
    if (viewModel_ || owned_) return;
    QQmlEngine* engine = qmlEngine(this);
    if (engine == nullptr) return;
    try {
        owned_ = ScreenRegistry::of(*engine).make<LotSummaryViewModel>();
    } catch (const std::exception& error) {
        util::AppLog::log("LotSummary", [&] {
            return std::string("No view model for the lot: ") + error.what();
        });
        return;
    }
    follow(owned_.get());
}

void LotSummaryView::setViewModel(LotSummaryViewModel* viewModel) {
    // Also keeps the view from deleting its own view model when handed that same one.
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
