#include "presentation/settings/SettingsViewModels.h"

#include <QQmlEngine>
#include <exception>
#include <string>

#include "util/AppLog.h"

namespace cartavo::presentation {

namespace {

const QString INSTALLED = QStringLiteral("cartavo.settingsViewModels");

class InstalledSettingsFactories : public QObject {
public:
    InstalledSettingsFactories(SettingsViewModels::Factories made, QObject* parent)
        : QObject(parent), factories(std::move(made)) {
        setObjectName(INSTALLED);
    }
    SettingsViewModels::Factories factories;
};

template <class ViewModel, class Make>
ViewModel* heldOrMade(std::unique_ptr<ViewModel>& held, const Make& make, const char* name) {
    if (!held && make) {
        try {
            held = make();
        } catch (const std::exception& error) {
            util::AppLog::log("SettingsViewModels",
                              [&] { return std::string(name) + " not made: " + error.what(); });
        }
        if (held) QQmlEngine::setObjectOwnership(held.get(), QQmlEngine::CppOwnership);
    }
    return held.get();
}

}  // namespace

void SettingsViewModels::install(QQmlEngine& engine, Factories factories) {
    new InstalledSettingsFactories(std::move(factories), &engine);
}

SettingsViewModels* SettingsViewModels::create(QQmlEngine* engine, QJSEngine*) {
    Factories factories;
    if (engine != nullptr) {
        const auto installed = engine->findChildren<InstalledSettingsFactories*>(
            INSTALLED, Qt::FindDirectChildrenOnly);
        if (!installed.isEmpty()) factories = installed.last()->factories;
    }
    return new SettingsViewModels(std::move(factories));
}

SettingsViewModels::SettingsViewModels(Factories factories) : factories_(std::move(factories)) {}

SettingsViewModels::~SettingsViewModels() = default;

SettingsViewModel* SettingsViewModels::settings() {
    return heldOrMade(settings_, factories_.settings, "SettingsViewModel");
}

BackupViewModel* SettingsViewModels::backup() {
    return heldOrMade(backup_, factories_.backup, "BackupViewModel");
}

}  // namespace cartavo::presentation
