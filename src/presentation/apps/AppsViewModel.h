#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>

#include "domain/repository/AppActions.h"
#include "domain/repository/HalvexAppsRepository.h"
#include "presentation/apps/AppsUiState.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::presentation {

/// One listed app as its row shows it.
class AppEntry {
    Q_GADGET
    QML_VALUE_TYPE(appEntry)
    /// Unique in the list (the maker's identifiers need not be).
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    /// Empty for none.
    Q_PROPERTY(QString version MEMBER version CONSTANT)
    Q_PROPERTY(bool hasVersion MEMBER hasVersion CONSTANT)
    Q_PROPERTY(QString iconUrl MEMBER iconUrl CONSTANT)
    /// "Open", "Install", "Update", "View" or empty.
    Q_PROPERTY(QString action MEMBER action CONSTANT)

public:
    QString key;
    QString id;
    QString title;
    QString version;
    bool hasVersion = false;
    QString iconUrl;
    QString action;

    bool operator==(const AppEntry&) const = default;
};

/// The maker's apps screen: the list from the repository (the last one in memory at once, then a
/// fresh load), each listed app's action, and the confirmation and notice the actions raise.
///
/// Threads: made, used and destroyed on the UI thread; the load runs on io() and its result comes
/// back as a task of the view model's scope, so none reaches a destroyed view model. A failed load
/// while rows are shown changes nothing; there is no automatic retry. Destroying the view model
/// cancels a running load, which then writes nothing.
class AppsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    /// "Loading", "Ready" or "Failed".
    Q_PROPERTY(QString status READ status NOTIFY stateChanged)
    /// "CONNECTION", "SERVER" or empty.
    Q_PROPERTY(QString problem READ problem NOTIFY stateChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY stateChanged)
    Q_PROPERTY(QList<cartavo::presentation::AppEntry> rows READ rows NOTIFY stateChanged)
    /// The confirmation waiting: its app's title (empty for none) and whether it updates this app.
    Q_PROPERTY(QString confirmingTitle READ confirmingTitle NOTIFY stateChanged)
    Q_PROPERTY(bool confirmingUpdate READ confirmingUpdate NOTIFY stateChanged)
    /// "NoBrowser", "CannotOpen" or empty.
    Q_PROPERTY(QString notice READ notice NOTIFY stateChanged)

public:
    /// `apps` and `device` must outlive the view model. Starts a load at once.
    AppsViewModel(domain::HalvexAppsRepository& apps, domain::AppActions& device,
                  util::MainDispatcher& main, QObject* parent = nullptr);
    ~AppsViewModel() override;

    [[nodiscard]] const AppsUiState& state() const noexcept { return state_; }
    /// A load runs whose result has not arrived yet.
    [[nodiscard]] bool loading() const noexcept { return loading_; }

    /// Loads again, unless a load runs.
    Q_INVOKABLE void retry();
    /// Rebuilds the rows' actions (apps installed or removed meanwhile).
    Q_INVOKABLE void onResume();
    /// Carries out the action of the row at `index`.
    Q_INVOKABLE void act(int index);
    Q_INVOKABLE void confirmDownload();
    /// Closes the confirmation and the notice.
    Q_INVOKABLE void dismiss();
    /// Opens the page of the row's app, or its download link when it has no page.
    Q_INVOKABLE void showPage(int index);

    /// The texts of the active language around a name; QML passes Texts.language so that the
    /// bindings follow a change of language.
    Q_INVOKABLE QString appVersionText(const QString& version, const QString& language) const;
    Q_INVOKABLE QString openPageText(const QString& title, const QString& language) const;
    Q_INVOKABLE QString confirmText(const QString& language) const;
    Q_INVOKABLE QString noticeText(const QString& language) const;

    [[nodiscard]] QString status() const;
    [[nodiscard]] QString problem() const;
    [[nodiscard]] bool isEmpty() const noexcept { return state_.isEmpty(); }
    [[nodiscard]] QList<AppEntry> rows() const;
    [[nodiscard]] QString confirmingTitle() const;
    [[nodiscard]] bool confirmingUpdate() const noexcept;
    [[nodiscard]] QString notice() const;

Q_SIGNALS:
    void stateChanged();

private:
    void load();
    void finish(const domain::AppsLoad& result);
    void openUrl(const std::optional<std::string>& url);
    void setState(AppsUiState next);

    domain::HalvexAppsRepository& apps_;
    domain::AppActions& device_;
    util::MainDispatcher& main_;
    AppsUiState state_;  // the UI thread's
    bool loading_ = false;
    util::TaskScope scope_ = util::TaskScope::supervisor(util::Dispatchers::io());
};

}  // namespace cartavo::presentation
