#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <functional>
#include <memory>

#include "presentation/settings/BackupViewModel.h"
#include "presentation/settings/SettingsViewModel.h"

class QQmlEngine;
class QJSEngine;

namespace cartavo::presentation {

/// For QML: the settings screen's view models (`SettingsViewModels.settings`,
/// `SettingsViewModels.backup`), each made on its first read from the factories the composition
/// root installed on the engine and then kept for the engine's life, so a backup or a question
/// still open when the page closes is there when it opens again. Without factories (or when one
/// fails, logged) the property is null. One per QML engine, on the GUI thread.
class SettingsViewModels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(cartavo::presentation::SettingsViewModel* settings READ settings CONSTANT)
    Q_PROPERTY(cartavo::presentation::BackupViewModel* backup READ backup CONSTANT)

public:
    struct Factories {
        std::function<std::unique_ptr<SettingsViewModel>()> settings;
        std::function<std::unique_ptr<BackupViewModel>()> backup;
    };

    /// Gives `engine` these factories; the engine's singleton reads them when first made.
    static void install(QQmlEngine& engine, Factories factories);
    static SettingsViewModels* create(QQmlEngine* engine, QJSEngine* script);

    ~SettingsViewModels() override;

    [[nodiscard]] SettingsViewModel* settings();
    [[nodiscard]] BackupViewModel* backup();

private:
    explicit SettingsViewModels(Factories factories);

    Factories factories_;
    // The backup's work ends before the settings' subscriptions.
    std::unique_ptr<SettingsViewModel> settings_;
    std::unique_ptr<BackupViewModel> backup_;
};

}  // namespace cartavo::presentation
