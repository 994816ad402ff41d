#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <cstdint>

#include "presentation/gamedetail/GameDetailViewModel.h"
#include "presentation/gamedetail/PriceViewModelStores.h"

namespace cartavo::presentation {

/// Places a price page in its scan's view-model store: while it exists (and its scan is set) it
/// counts as one place that shows the page, and `viewModel` is the scan's view model, shared
/// with every other place that shows the same scan. The stores come from the engine's
/// PricePageServices, or from `setStores` in tests.
///
///   PriceViewModelScope { id: scope; scannedGameId: page.scannedGameId }
///   GameDetail { viewModel: scope.viewModel }
///
/// GUI thread. `viewModel` turns null when the stores end it, or when they go; it stays null
/// (with a log line) when the view model cannot be made, and the next attach tries again.
class PriceViewModelScope : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// The scan; -1 for none.
    Q_PROPERTY(
        qint64 scannedGameId READ scannedGameId WRITE setScannedGameId NOTIFY scannedGameIdChanged)
    Q_PROPERTY(cartavo::presentation::GameDetailViewModel* viewModel READ viewModel NOTIFY
                   viewModelChanged)

public:
    explicit PriceViewModelScope(QObject* parent = nullptr);
    ~PriceViewModelScope() override;

    [[nodiscard]] qint64 scannedGameId() const noexcept { return scannedGameId_; }
    void setScannedGameId(qint64 scannedGameId);
    [[nodiscard]] GameDetailViewModel* viewModel() const { return viewModel_.data(); }
    /// For tests and C++ callers: complete at once over these stores.
    void setStores(PriceViewModelStores* stores);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void scannedGameIdChanged();
    void viewModelChanged();

private:
    void attach();
    void detach();

    qint64 scannedGameId_ = -1;
    bool complete_ = false;
    bool attached_ = false;
    QPointer<PriceViewModelStores> stores_;
    QPointer<GameDetailViewModel> viewModel_;
};

}  // namespace cartavo::presentation
