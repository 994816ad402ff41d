#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <functional>

#include "domain/model/ApiKeysStatus.h"
#include "domain/repository/ApiKeyRepository.h"
#include "domain/repository/SettingsRepository.h"
#include "i18n/Strings.h"
#include "presentation/navigation/Navigator.h"
#include "presentation/navigation/NavigatorModel.h"
#include "presentation/theme/SystemAppearance.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Job.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::presentation {

/// What the root screen App shows of the saved settings and the service keys, and the duties it
/// runs while it is shown: the saved appearance goes to the system appearance, the saved
/// language to the texts (again at every change), the market to `market`; the key status becomes
/// the notice's text; each time the app becomes active the key fetch is retried; while the app
/// is in the foreground (active or visible) the pricing of waiting scans runs, at most one run at
/// a time, and it is cancelled when the app goes to the background.
///
/// Made and used on the GUI thread, one per root window. The settings' streams and the key
/// status are delivered through `main`. Destroying it ends the subscriptions and cancels the
/// pricing run, waiting for it to end.
class AppRoot : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    /// The market in effect, by name ("US").
    Q_PROPERTY(QString market READ market NOTIFY marketChanged)
    /// The service-key notice's text in the active language; empty when there is nothing to say.
    Q_PROPERTY(QString keysMessage READ keysMessage NOTIFY keysChanged)
    /// The key repository retries by itself, so the notice offers Retry.
    Q_PROPERTY(bool keysRetrying READ keysRetrying NOTIFY keysChanged)
    /// The collection was found in a data folder that cannot be written and is only shown.
    Q_PROPERTY(bool dataReadOnly READ dataReadOnly CONSTANT)
    /// The process's navigator, asked for on the first read (when the scaffold first shows).
    Q_PROPERTY(NavigatorModel* navigator READ navigator CONSTANT)

public:
    struct Parts {
        domain::SettingsRepository& settings;
        domain::ApiKeyRepository& keys;
        SystemAppearance& appearance;
        util::MainDispatcher& main;
        /// Gives the navigator; called once, on the first read of `navigator`.
        std::function<Navigator&()> navigator;
        /// Prices waiting scans until cancelled (blocking, on a worker); none leaves that duty
        /// out.
        std::function<void()> keepPricing;
        /// The data folder cannot be written: the collection is read only.
        bool dataReadOnly = false;
    };

    /// Everything in `parts` must outlive the root. Reads the saved values at once, so the first
    /// frame shows them.
    explicit AppRoot(Parts parts, QObject* parent = nullptr);
    ~AppRoot() override;

    [[nodiscard]] const QString& market() const noexcept { return market_; }
    [[nodiscard]] const QString& keysMessage() const noexcept { return keysMessage_; }
    [[nodiscard]] bool keysRetrying() const noexcept { return keysRetrying_; }
    [[nodiscard]] bool dataReadOnly() const noexcept { return parts_.dataReadOnly; }
    [[nodiscard]] NavigatorModel* navigator();

    /// Asks the key repository to fetch again at once.
    Q_INVOKABLE void retryKeys();

    /// Follows the application's state from now on, starting with the current one.
    void followApplicationState();
    /// Where the application stands: active is resumed; active or inactive is in the
    /// foreground; hidden or suspended is in the background.
    void setApplicationState(Qt::ApplicationState state);

Q_SIGNALS:
    void marketChanged();
    void keysChanged();

private:
    void showMarket(domain::Market market);
    void showKeys();
    void startPricing();

    Parts parts_;
    QString market_;
    domain::ApiKeysStatus keysStatus_;
    QString keysMessage_;
    bool keysRetrying_ = false;
    NavigatorModel* navigatorModel_ = nullptr;
    bool resumed_ = false;
    bool started_ = false;
    // Declared after what its run uses, so that it ends first.
    util::TaskScope scope_;
    util::Job pricing_;
    i18n::Strings::Subscription language_;
    util::Subscription themeModes_;
    util::Subscription languages_;
    util::Subscription markets_;
    util::Subscription keyStatus_;
};

}  // namespace cartavo::presentation
