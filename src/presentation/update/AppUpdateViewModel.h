#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

#include "domain/model/AppUpdate.h"
#include "domain/repository/AppActions.h"
#include "domain/repository/HalvexAppsRepository.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::presentation {

struct AppUpdateUiState {
    /// The update on offer; none when there is none or an optional one was put off.
    std::optional<domain::AppUpdate> offer;
    /// The last hand-over of the offer's link was refused.
    bool noBrowser = false;

    bool operator==(const AppUpdateUiState&) const = default;
};

/// The update prompts: one check of the maker's list when first asked to (none when the device
/// takes no offers), then the offer, Update (hands its link over) and Not now (puts an optional
/// offer off for this view model's life). The window asks after its first frame, so that the
/// network library is not loaded while the app starts.
///
/// Threads: made, used and destroyed on the UI thread; the load runs on io() and its result comes
/// back as a task of the view model's scope. A failed check shows nothing and is not retried; a
/// cancelled one writes nothing.
class AppUpdateViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    /// Null, or an object with `version` (text, empty for none), `hasVersion` and `required`.
    Q_PROPERTY(QVariant offer READ offer NOTIFY stateChanged)
    Q_PROPERTY(bool noBrowser READ noBrowser NOTIFY stateChanged)

public:
    /// `apps` and `device` must outlive the view model.
    AppUpdateViewModel(domain::HalvexAppsRepository& apps, domain::AppActions& device,
                       util::MainDispatcher& main, QObject* parent = nullptr);
    ~AppUpdateViewModel() override;

    [[nodiscard]] const AppUpdateUiState& state() const noexcept { return state_; }

    /// Starts the check; later calls do nothing.
    Q_INVOKABLE void check();
    /// Hands the offer's link to the device; the offer stays.
    Q_INVOKABLE void update();
    /// Puts an optional offer off; a required one stays.
    Q_INVOKABLE void later();
    /// The banner's text in the active language (QML passes Texts.language to follow it).
    Q_INVOKABLE QString bannerText(const QString& language) const;

    [[nodiscard]] QVariant offer() const;
    [[nodiscard]] bool noBrowser() const noexcept { return state_.noBrowser; }

Q_SIGNALS:
    void stateChanged();

private:
    void setState(AppUpdateUiState next);

    domain::HalvexAppsRepository& apps_;
    domain::AppActions& device_;
    util::MainDispatcher& main_;
    AppUpdateUiState state_;  // the UI thread's
    bool checked_ = false;
    util::TaskScope scope_ = util::TaskScope::supervisor(util::Dispatchers::io());
};

}  // namespace cartavo::presentation
