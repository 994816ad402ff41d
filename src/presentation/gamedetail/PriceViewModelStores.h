#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "presentation/Listeners.h"
#include "presentation/ViewModelStore.h"
#include "presentation/navigation/Navigator.h"

namespace cartavo::presentation {

/// The view-model owners of the price pages: one store per scan, made the first time the scan's
/// page asks and kept while that page is open on one of the navigator's stacks or still shown
/// (leaving, say). Once it is neither, the store is cleared and dropped, so an open page's view
/// model keeps its state while the user moves about, and a closed one's work ends. It lives in
/// the root window's store, like a view model; destroying it clears every store.
///
/// GUI thread only; the navigator and the factories must outlive it.
class PriceViewModelStores : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")

public:
    PriceViewModelStores(Navigator& navigator, const ViewModelFactories& factories,
                         QObject* parent = nullptr);
    ~PriceViewModelStores() override;

    /// The store of the scan's price page, made empty the first time.
    Q_INVOKABLE ViewModelStore* storeFor(qint64 scannedGameId);
    /// Whether the scan's page is drawn; a page that is no longer open but still drawn keeps its
    /// store until it is not drawn either.
    Q_INVOKABLE void setShown(qint64 scannedGameId, bool shown);

    [[nodiscard]] bool holds(int64_t scannedGameId) const {
        return stores_.contains(scannedGameId);
    }

private:
    void dropClosed();

    Navigator& navigator_;
    const ViewModelFactories& factories_;
    std::map<int64_t, std::unique_ptr<ViewModelStore>> stores_;
    std::set<int64_t> shown_;
    Listeners::Observation observation_;
};

}  // namespace cartavo::presentation
