#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "domain/model/AppLanguage.h"
#include "domain/model/Market.h"
#include "domain/model/ThemeMode.h"
#include "domain/repository/OnDeviceModelStatus.h"
#include "domain/repository/SettingsRepository.h"
#include "domain/usecase/CrashReportingUseCase.h"
#include "domain/usecase/SelectMarketUseCase.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::presentation {

/// What the settings screen shows of the user's choices.
struct SettingsUiState {
    domain::Market selectedMarket{};
    domain::ThemeMode selectedThemeMode{};
    domain::AppLanguage selectedLanguage{};
    /// The saved provider as shown (effectiveProvider).
    std::string selectedProvider;
    std::string selectedModel;
    std::string selectedOpenVlmModel;
    bool crashReporting = false;
    /// The build lets the user choose the recognition provider.
    bool chooseRecognition = true;
    domain::OnDeviceModelState onDeviceModel = domain::OnDeviceModelState::NONE;
    std::vector<std::string> availableProviders;

    bool operator==(const SettingsUiState&) const = default;
};

/// The providers offered: all four when the device has an on-device model (ready or coming),
/// else all but the on-device one.
[[nodiscard]] std::vector<std::string> availableProviders(domain::OnDeviceModelState state);
/// The provider shown as selected: the on-device one reads as the free models on a device
/// without an on-device model; any other identifier, unknown ones included, stays.
[[nodiscard]] std::string effectiveProvider(std::string_view provider,
                                            domain::OnDeviceModelState state);

/// The settings screen's choices: the saved market, appearance, language, recognition provider
/// and models and crash-reporting choice, plus whether the device has an on-device model (asked
/// once, on the I/O pool; NONE until it answers, and when it fails). The root screen applies a
/// new appearance or language as the store emits it, so a choice here shows at once.
///
/// GUI thread only. The selections are plain calls that write the store; the state follows from
/// the store's streams, delivered through `main`. An identifier that is not supported is ignored.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    /// Entry names: "US", "DARK", "GERMAN"; the on-device state "READY", "NOT_YET" or "NONE".
    Q_PROPERTY(QString market READ market NOTIFY stateChanged)
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY stateChanged)
    Q_PROPERTY(QString language READ language NOTIFY stateChanged)
    Q_PROPERTY(QString provider READ provider NOTIFY stateChanged)
    Q_PROPERTY(QString model READ model NOTIFY stateChanged)
    Q_PROPERTY(QString openVlmModel READ openVlmModel NOTIFY stateChanged)
    Q_PROPERTY(bool crashReporting READ crashReporting NOTIFY stateChanged)
    Q_PROPERTY(bool chooseRecognition READ chooseRecognition NOTIFY stateChanged)
    Q_PROPERTY(QString onDeviceModel READ onDeviceModel NOTIFY stateChanged)
    Q_PROPERTY(QStringList availableProviders READ availableProviderList NOTIFY stateChanged)
    Q_PROPERTY(QStringList availableModels READ availableModels CONSTANT)
    Q_PROPERTY(QStringList availableOpenVlmModels READ availableOpenVlmModels CONSTANT)

public:
    /// Everything given must outlive the view model. Reads the saved choices at once.
    SettingsViewModel(domain::SettingsRepository& settings,
                      domain::SelectMarketUseCase selectMarket,
                      domain::CrashReportingUseCase crashReporting,
                      domain::OnDeviceModelStatus& onDeviceModel, util::MainDispatcher& main,
                      QObject* parent = nullptr);
    ~SettingsViewModel() override;

    [[nodiscard]] const SettingsUiState& state() const noexcept { return state_; }

    void selectThemeMode(domain::ThemeMode mode);
    void selectLanguage(domain::AppLanguage language);
    void selectMarket(domain::Market market);
    Q_INVOKABLE void selectProvider(const QString& provider);
    Q_INVOKABLE void selectModel(const QString& model);
    Q_INVOKABLE void selectOpenVlmModel(const QString& model);
    Q_INVOKABLE void setCrashReporting(bool enabled);
    /// By entry name; a name of no entry changes nothing.
    Q_INVOKABLE void selectThemeMode(const QString& mode);
    Q_INVOKABLE void selectLanguage(const QString& language);
    Q_INVOKABLE void selectMarket(const QString& market);
    /// A provider's name in the active language.
    Q_INVOKABLE QString providerLabel(const QString& provider) const;
    /// A language choice's name in the active language ("SYSTEM" reads as the system default).
    Q_INVOKABLE QString languageLabel(const QString& language) const;

    [[nodiscard]] QString market() const;
    [[nodiscard]] QString themeMode() const;
    [[nodiscard]] QString language() const;
    [[nodiscard]] QString provider() const;
    [[nodiscard]] QString model() const;
    [[nodiscard]] QString openVlmModel() const;
    [[nodiscard]] bool crashReporting() const noexcept { return state_.crashReporting; }
    [[nodiscard]] bool chooseRecognition() const noexcept { return state_.chooseRecognition; }
    [[nodiscard]] QString onDeviceModel() const;
    [[nodiscard]] QStringList availableProviderList() const;
    [[nodiscard]] static QStringList availableModels();
    [[nodiscard]] static QStringList availableOpenVlmModels();

Q_SIGNALS:
    void stateChanged();

private:
    /// Rebuilds the state from the latest values and says so when it changed.
    void refresh();

    domain::SettingsRepository& settings_;
    domain::SelectMarketUseCase selectMarket_;
    domain::CrashReportingUseCase crashReporting_;
    domain::OnDeviceModelStatus& onDeviceModel_;
    util::MainDispatcher& main_;
    // The latest value of each stream.
    domain::Market market_;
    domain::ThemeMode themeMode_;
    domain::AppLanguage language_;
    std::string provider_;
    std::string model_;
    std::string openVlmModel_;
    bool crashReportingChoice_;
    domain::OnDeviceModelState onDevice_ = domain::OnDeviceModelState::NONE;
    SettingsUiState state_;
    // Declared after what they use, so that they end first.
    util::TaskScope scope_;
    std::vector<util::Subscription> subscriptions_;
};

}  // namespace cartavo::presentation
