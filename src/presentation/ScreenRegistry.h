#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

class QJSEngine;
class QQmlEngine;

namespace cartavo::presentation {

class AppsViewModel;
class AppUpdateViewModel;
class BackupViewModel;
class LookUpViewModel;
class OwnViewModel;
class PricingRegionOnboardingViewModel;
class RecentScansViewModel;
class ScannerViewModel;
class SettingsViewModel;

/// How each view model class is made: the composition root adds one factory per class, with
/// everything the view model takes at construction, and provides the set to the engine's
/// ScreenRegistry. A copy is a plain value.
class ViewModelFactories {
public:
    template <class ViewModel>
    void add(std::function<std::unique_ptr<ViewModel>()> make) {
        makers_[std::type_index(typeid(ViewModel))] = [make = std::move(make)] {
            return std::unique_ptr<QObject>(make());
        };
    }
    [[nodiscard]] bool has(const std::type_info& type) const {
        return makers_.contains(std::type_index(type));
    }
    /// A new view model of `type`; throws std::logic_error when no factory makes it, and passes
    /// on the factory's failure.
    [[nodiscard]] std::unique_ptr<QObject> make(const std::type_info& type) const;

private:
    std::unordered_map<std::type_index, std::function<std::unique_ptr<QObject>()>> makers_;
};

/// Everything the screens of a QML engine get from the composition root, in one place: the sets
/// of services their C++ items take (ComponentServices, ScannerServices, PricePageServices; any
/// value type, one of each type), how each view model class is made (ViewModelFactories), and
/// the view models they show. Each engine has one, made when it is first asked for (`of`; QML
/// reads it as the singleton ScreenRegistry); each root window has one of its own over its
/// engine's, which takes the engine's services and factories and keeps its own view models.
///
/// How long things live, one rule for all of them:
/// - What is provided is held shared. Providing a value of the same type again replaces it for
///   every later request; whoever took the earlier one keeps it, valid for as long as it holds
///   it, also past the registry and its engine. Until something is provided a request gets a
///   default-made value (a set of services without any: see each set).
/// - A kept view model (`get`, and the properties below) is one per class and registry, made on
///   its first request and kept, with its state, until the registry is cleared or ends; then
///   they are destroyed newest first, which ends their work (each cancels its own scope). The
///   engine's registry ends with its engine: the Own tab's, the recent scans', the settings' and
///   the backup's view models serve every showing of their screens, so a backup still running
///   when its page closes is there when it opens again. A root window's ends with the window:
///   its region question, scanner, title search, apps screen and update prompts are kept while
///   the user moves between the window's screens, and each window has its own.
/// - A page's view model (`make`) is new for each request and belongs to the page that asked:
///   one per lot page, living as long as the page. The price pages' come from the same
///   factories but are held by PriceViewModelStores (provided within PricePageServices): one per
///   scan whose page is on a back stack or shown, shared by every place showing it.
///
/// For QML the registry is uncreatable; a property is null (with a log line) when its view model
/// cannot be made, and a later read tries again. GUI thread only. A window's registry that
/// outlives its engine's finds neither services nor factories.
class ScreenRegistry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_MOC_INCLUDE("presentation/apps/AppsViewModel.h")
    Q_MOC_INCLUDE("presentation/collection/OwnViewModel.h")
    Q_MOC_INCLUDE("presentation/onboarding/PricingRegionOnboardingViewModel.h")
    Q_MOC_INCLUDE("presentation/recent/RecentScansViewModel.h")
    Q_MOC_INCLUDE("presentation/scanner/ScannerViewModel.h")
    Q_MOC_INCLUDE("presentation/search/LookUpViewModel.h")
    Q_MOC_INCLUDE("presentation/settings/BackupViewModel.h")
    Q_MOC_INCLUDE("presentation/settings/SettingsViewModel.h")
    Q_MOC_INCLUDE("presentation/update/AppUpdateViewModel.h")
    /// A root window's: the first run's region question.
    Q_PROPERTY(cartavo::presentation::PricingRegionOnboardingViewModel* pricingRegionOnboarding READ
                   pricingRegionOnboarding CONSTANT)
    /// A root window's: the Scan tab.
    Q_PROPERTY(cartavo::presentation::ScannerViewModel* scanner READ scanner CONSTANT)
    /// A root window's: the Search tab's title search.
    Q_PROPERTY(cartavo::presentation::LookUpViewModel* lookUp READ lookUp CONSTANT)
    /// A root window's: the maker's apps screen.
    Q_PROPERTY(cartavo::presentation::AppsViewModel* apps READ apps CONSTANT)
    /// A root window's: the update prompts of the root screen.
    Q_PROPERTY(cartavo::presentation::AppUpdateViewModel* appUpdate READ appUpdate CONSTANT)
    /// The engine's: the Own tab.
    Q_PROPERTY(cartavo::presentation::OwnViewModel* own READ own CONSTANT)
    /// The engine's: the recent scans.
    Q_PROPERTY(cartavo::presentation::RecentScansViewModel* recent READ recent CONSTANT)
    /// The engine's: the settings page.
    Q_PROPERTY(cartavo::presentation::SettingsViewModel* settings READ settings CONSTANT)
    /// The engine's: the settings page's backup and restore.
    Q_PROPERTY(cartavo::presentation::BackupViewModel* backup READ backup CONSTANT)
    /// The provided ScannerServices can open a camera and the device has one.
    Q_PROPERTY(bool hasCamera READ hasCamera CONSTANT)

public:
    /// A root window's registry over `engines` (its engine's); it may outlive it.
    explicit ScreenRegistry(ScreenRegistry& engines, QObject* parent = nullptr);
    ~ScreenRegistry() override;

    /// The registry of `engine`, made now when it has none; it ends with the engine.
    [[nodiscard]] static ScreenRegistry& of(QQmlEngine& engine);
    /// The same, for an object QML may not have made: without an engine, a registry of the
    /// process with nothing provided.
    [[nodiscard]] static ScreenRegistry& of(QQmlEngine* engine);
    /// For QML: the engine's registry.
    static ScreenRegistry* create(QQmlEngine* engine, QJSEngine* script);

    /// Gives this registry's requests `value` from now on (see the header's rule).
    template <class Value>
    void provide(Value value) {
        provided_[std::type_index(typeid(Value))] = std::make_shared<const Value>(std::move(value));
    }
    /// The provided value of this type (this registry's, else its engine's), or a default-made
    /// one.
    template <class Value>
    [[nodiscard]] std::shared_ptr<const Value> services() const {
        if (std::shared_ptr<const void> found = find(typeid(Value))) {
            return std::static_pointer_cast<const Value>(std::move(found));
        }
        return std::make_shared<const Value>();
    }

    /// The registry's kept view model of this class, made now when it has none. A failure of the
    /// factory (or no factory: std::logic_error) passes on and leaves the registry without one,
    /// so a later request tries again.
    template <class ViewModel>
    [[nodiscard]] ViewModel& get() {
        return static_cast<ViewModel&>(getOf(typeid(ViewModel)));
    }
    template <class ViewModel>
    [[nodiscard]] bool has() const {
        return held(typeid(ViewModel)) != nullptr;
    }
    /// A new view model of this class for a page, which owns it; fails as `get` does.
    template <class ViewModel>
    [[nodiscard]] std::unique_ptr<ViewModel> make() const {
        return std::unique_ptr<ViewModel>(
            static_cast<ViewModel*>(makeOf(typeid(ViewModel)).release()));
    }
    [[nodiscard]] std::size_t size() const noexcept { return kept_.size(); }
    /// Destroys every kept view model, newest first; the registry can be used again afterwards.
    void clear() noexcept;

    [[nodiscard]] PricingRegionOnboardingViewModel* pricingRegionOnboarding();
    [[nodiscard]] ScannerViewModel* scanner();
    [[nodiscard]] LookUpViewModel* lookUp();
    [[nodiscard]] AppsViewModel* apps();
    [[nodiscard]] AppUpdateViewModel* appUpdate();
    [[nodiscard]] OwnViewModel* own();
    [[nodiscard]] RecentScansViewModel* recent();
    [[nodiscard]] SettingsViewModel* settings();
    [[nodiscard]] BackupViewModel* backup();
    [[nodiscard]] bool hasCamera() const;

private:
    /// An engine's, a child of it.
    explicit ScreenRegistry(QQmlEngine* engine);

    [[nodiscard]] std::shared_ptr<const void> find(const std::type_info& type) const;
    [[nodiscard]] QObject* held(const std::type_info& type) const;
    [[nodiscard]] QObject& getOf(const std::type_info& type);
    [[nodiscard]] std::unique_ptr<QObject> makeOf(const std::type_info& type) const;
    /// The kept view model of `type` for QML, or null when it cannot be made.
    [[nodiscard]] QObject* forQml(const std::type_info& type);
    template <class ViewModel>
    [[nodiscard]] ViewModel* forQml();

    QPointer<ScreenRegistry> engines_;  // null for an engine's own
    std::unordered_map<std::type_index, std::shared_ptr<const void>> provided_;
    std::vector<std::pair<std::type_index, std::unique_ptr<QObject>>> kept_;  // oldest first
};

}  // namespace cartavo::presentation
