#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <functional>
#include <memory>

#include "presentation/lot/LotSummaryViewModel.h"

namespace cartavo::presentation {

/// The lot page's view model, one of the page's own:
///
///   LotSummaryView { id: view }
///   ThemeText { text: view.viewModel.totals.total }
///
/// Made in QML it asks the engine's ScreenRegistry for a view model of its own, which lives as
/// long as the view (the page); a test hands one in with setViewModel instead. The page reads
/// the view model itself. GUI thread. A view model handed in that goes leaves `viewModel` null.
class LotSummaryView : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(cartavo::presentation::LotSummaryViewModel* viewModel READ viewModel WRITE
                   setViewModel NOTIFY viewModelChanged)

public:
    explicit LotSummaryView(QObject* parent = nullptr);
    ~LotSummaryView() override;

    [[nodiscard]] LotSummaryViewModel* viewModel() const { return viewModel_.data(); }
    /// Follows `viewModel` (not owned) instead of one of its own.
    void setViewModel(LotSummaryViewModel* viewModel);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void viewModelChanged();

private:
    void follow(LotSummaryViewModel* viewModel);

    std::unique_ptr<LotSummaryViewModel> owned_;
    QPointer<LotSummaryViewModel> viewModel_;
    QMetaObject::Connection gone_;
};

}  // namespace cartavo::presentation
