#pragma once

#include <QObject>
#include <functional>

#include "domain/repository/ApiKeyRepository.h"
#include "presentation/gamedetail/PriceViewModelStores.h"

class QQmlEngine;

namespace cartavo::presentation {

/// What the price pages of one QML engine take from the composition root: the stores of their
/// view models and the session's service keys, whose status decides when a page prices again.
/// Without them (an engine that never got them) a page shows nothing but its frame.
///
/// Threads: installed and read on the GUI thread. The objects belong to the caller; what
/// `stores` gives and the key repository must outlive the engine's pages.
class PricePageServices : public QObject {
    Q_OBJECT

public:
    struct Parts {
        /// Gives the stores, asked each time a page is placed (the first page may come long
        /// after the engine got its services, once the navigator the stores follow exists).
        std::function<PriceViewModelStores*()> stores;
        domain::ApiKeyRepository* apiKeys = nullptr;
    };

    /// Gives `engine` these services, replacing any installed before.
    static void install(QQmlEngine& engine, Parts parts);
    /// The services of `engine`; empty ones when none were installed.
    [[nodiscard]] static Parts of(QQmlEngine* engine);

private:
    PricePageServices(Parts parts, QObject* parent);

    Parts parts_;
};

}  // namespace cartavo::presentation
