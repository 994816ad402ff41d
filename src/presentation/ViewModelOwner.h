#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cartavo::presentation {

/// How each view model class is made: the composition root adds one factory per class, with
/// everything the view model takes at construction. Set up before the first owner asks, then only
/// read.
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

/// The view-model owner of a root window: at most one view model of each class, made on its first
/// request and kept, with its state, while the user moves between the window's screens, until the
/// owner is cleared or destroyed. Clearing destroys them newest first, which ends their work
/// (each cancels its own scope). The price pages keep owners of their own.
///
/// For QML the owner is uncreatable; the view models a screen asks for are its properties, made
/// on first read (null, with a log line, when making one fails). GUI thread only.
class ViewModelOwner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    /// The first run's region question (PricingRegionOnboardingViewModel).
    Q_PROPERTY(QObject* pricingRegionOnboarding READ pricingRegionOnboarding CONSTANT)
    /// The Scan tab's view model (ScannerViewModel).
    Q_PROPERTY(QObject* scanner READ scanner CONSTANT)
    /// The Search tab's title search (LookUpViewModel).
    Q_PROPERTY(QObject* lookUp READ lookUp CONSTANT)
    /// The maker's apps screen (AppsViewModel).
    Q_PROPERTY(QObject* apps READ apps CONSTANT)
    /// The update prompts of the root screen (AppUpdateViewModel).
    Q_PROPERTY(QObject* appUpdate READ appUpdate CONSTANT)

public:
    /// `factories` must outlive the owner.
    explicit ViewModelOwner(const ViewModelFactories& factories, QObject* parent = nullptr);
    ~ViewModelOwner() override;

    /// The owner's view model of this class, made now when it has none. A failure of the factory
    /// passes on and leaves the owner without one, so a later request tries again.
    template <class ViewModel>
    [[nodiscard]] ViewModel& get() {
        return static_cast<ViewModel&>(getOf(typeid(ViewModel)));
    }
    template <class ViewModel>
    [[nodiscard]] bool has() const {
        return find(typeid(ViewModel)) != nullptr;
    }
    [[nodiscard]] std::size_t size() const noexcept { return held_.size(); }
    /// Destroys every view model, newest first; the owner can be used again afterwards.
    void clear() noexcept;

private:
    [[nodiscard]] QObject& getOf(const std::type_info& type);
    [[nodiscard]] QObject* find(const std::type_info& type) const;
    /// The view model of `type` for QML, or null when it cannot be made.
    [[nodiscard]] QObject* forQml(const std::type_info& type);
    [[nodiscard]] QObject* pricingRegionOnboarding();
    [[nodiscard]] QObject* scanner();
    [[nodiscard]] QObject* lookUp();
    [[nodiscard]] QObject* apps();
    [[nodiscard]] QObject* appUpdate();

    const ViewModelFactories& factories_;
    std::vector<std::pair<std::type_index, std::unique_ptr<QObject>>> held_;  // oldest first
};

}  // namespace cartavo::presentation
