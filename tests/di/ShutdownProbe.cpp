#include "ShutdownProbe.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/files/DesktopLocalFile.h"
#include "data/network/HttpRequest.h"
#include "di/AppContainer.h"
#include "presentation/RootView.h"
#include "presentation/components/FileSharing.h"
#include "presentation/components/PickedFile.h"
#include "presentation/components/SharedFile.h"
#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"
#include "presentation/settings/BackupViewModel.h"
#include "support/http/FakeHttpServer.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/SystemTime.h"
#include "util/files/AppFolders.h"

namespace cartavo::di {
namespace {

// A price source whose one request never comes back: a GET to a server that does not answer.
class UnansweredPrices final : public domain::PricingRepository {
public:
    UnansweredPrices(const data::HttpClient& http, std::string url, util::StateValue<int>& asked)
        : http_(http), url_(std::move(url)), asked_(asked) {}

    domain::GamePricing pricesFor(const domain::RecognizedGame&,
                                  const std::optional<std::string>&) override {
        asked_.update([](int n) { return n + 1; });
        (void)http_.execute(data::HttpRequest::get(url_));
        throw std::runtime_error("the price source answered");
    }

private:
    const data::HttpClient& http_;
    const std::string url_;
    util::StateValue<int>& asked_;
};

// The settings page's part of a backup and a restore, as the probe's user meets it: the backup
// view model and the page's file sharer with its save dialog.
class BackupSteps {
public:
    BackupSteps(AppContainer& container, QQuickWindow& window, std::filesystem::path home)
        : model_(container.domain().createBackupUseCase(),
                 container.domain().restoreBackupUseCase(), container.mainDispatcher()),
          home_(std::move(home)) {
        QQmlComponent component(&container.qmlEngine());
        component.setData("import QtQuick\nimport Cartavo\nFileSharer {}\n",
                          QUrl(QStringLiteral("qrc:/ShutdownProbe.qml")));
        sharer_.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!sharer_) throw std::runtime_error(component.errorString().toStdString());
        sharer_->setParentItem(window.contentItem());
        sharing_ = sharer_->findChild<presentation::FileSharing*>();
        if (sharing_ == nullptr) throw std::runtime_error("the file sharer has no FileSharing");
        QObject::connect(&model_, &presentation::BackupViewModel::backupReady, sharer_.get(),
                         [this](const presentation::SharedFile& file) { share(file, true); });
        QObject::connect(sharing_, &presentation::FileSharing::saved, &done_, &QEventLoop::quit);
        QObject::connect(sharing_, &presentation::FileSharing::failed, &done_,
                         [this] { done_.exit(3); });
    }

    // Starts the case; `done` quits once it has ended as the user would have it end.
    void start(std::string_view before) {
        if (before == "backup") {
            model_.backUp();
        } else if (before == "save-dialog") {
            share(presentation::SharedFile("export.csv", "text/csv", {'a', '\n'}), false);
        } else if (before == "failed-restore") {
            const std::filesystem::path damaged = home_ / "damaged-backup.zip";
            std::ofstream(damaged) << "PK\x03\x04 not a whole archive";
            QObject::connect(&model_, &presentation::BackupViewModel::stateChanged, &done_, [this] {
                if (!model_.working() && !model_.message().isEmpty()) done_.quit();
            });
            model_.open(presentation::PickedFile(
                QUrl::fromLocalFile(QString::fromStdString(damaged.string())),
                [](const std::string& path) { return data::localFile(path); },
                util::AppFolders::temporary()));
        } else {
            QTimer::singleShot(0, &done_, &QEventLoop::quit);
        }
    }
    QEventLoop& done() { return done_; }

private:
    // Hands the file to the sharer, whose save dialog opens; a moment later the user cancels it,
    // or saves the file in the home folder (the copy the dialog's answer starts).
    void share(const presentation::SharedFile& file, bool save) {
        QMetaObject::invokeMethod(sharer_.get(), "share",
                                  Q_ARG(QVariant, QVariant::fromValue(file)));
        QTimer::singleShot(300, &done_, [this, save] {
            QObject* dialog = nullptr;
            for (QObject* child : sharer_->findChildren<QObject*>()) {
                if (child->metaObject()->indexOfMethod("reject()") >= 0
                    && child->property("fileMode").isValid()) {
                    dialog = child;
                }
            }
            if (dialog == nullptr || !dialog->property("visible").toBool()) {
                done_.exit(2);  // the save dialog did not open
                return;
            }
            // Saving hands the file over first, as the dialog's answer does; the dialog then
            // closes either way.
            if (save) {
                sharing_->saveTo(sharer_->property("pendingPath").toString(),
                                 QUrl::fromLocalFile(
                                     QString::fromStdString((home_ / "saved-backup.zip").string())),
                                 QStringLiteral("zip"));
            }
            QMetaObject::invokeMethod(dialog, "reject");
            if (!save) done_.quit();
        });
    }

    presentation::BackupViewModel model_;
    std::filesystem::path home_;
    std::unique_ptr<QQuickItem> sharer_;
    presentation::FileSharing* sharing_ = nullptr;
    QEventLoop done_;
};

}  // namespace

int runShutdownProbe(std::string_view before) {
    testing::FakeHttpServer server;
    server.neverAnswer("GET", "/prices");
    util::StateValue<int> asked{0};
    QElapsedTimer sinceClose;
    {
        AppContainer container{AppOptions{.systemDarkOverride = false,
                                          .hasCamera = [] { return false; },
                                          .dataSettings = DataSettings{}}};
        DataModule& data = container.data();
        data.pricing.bind([&] {
            return std::make_shared<UnansweredPrices>(data.httpClient.get(),
                                                      server.baseUrl() + "/prices", asked);
        });
        if (container.startUp().failure) return 3;
        data.settings.get().setMarket(domain::Market::US);
        const int64_t scan = data.scans.get().save(
            {.title = "Chrono Trigger", .platform = "SNES", .confidence = 0.9f}, {}, {},
            std::nullopt, std::nullopt, false);
        data.awaitingPrice.get().add(scan);

        // The root as MainViewController makes it, but with a pricing schedule that starts at
        // once, on a network that is always there.
        auto viewModels = std::make_unique<presentation::ScreenRegistry>(
            presentation::ScreenRegistry::of(container.qmlEngine()));
        (void)viewModels->get<presentation::PricingRegionOnboardingViewModel>();
        const domain::KeepPricingAwaitingScansUseCase keepPricing(
            data.awaitingPrice.get(), container.domain().priceAwaitingScansUseCase(),
            util::StateValue<bool>(true).flow(), util::SystemTime::instance(), {10});
        auto root = std::make_unique<presentation::AppRoot>(
            presentation::AppRoot::Parts{.settings = data.settings.get(),
                                         .keys = data.apiKeys.get(),
                                         .appearance = container.appearance(),
                                         .main = container.mainDispatcher(),
                                         .navigator = [&container]() -> presentation::Navigator& {
                                             return container.presentation().navigator.get();
                                         },
                                         .keepPricing =
                                             [keepPricing] {
                                                 keepPricing.invoke();
                                             }});
        presentation::RootView window(container.qmlEngine(), container.appearance(),
                                      std::move(root), std::move(viewModels), QString());
        window.root()->followApplicationState();
        window.resize(390, 844);
        window.show();
        // Lives on, as the settings page would, until the window has closed.
        BackupSteps steps(container, window, util::AppFolders::data());
        QTimer limit;
        QObject::connect(&limit, &QTimer::timeout, &steps.done(),
                         [&steps] { steps.done().exit(1); });
        limit.start(30'000);
        steps.start(before);
        if (const int failed = steps.done().exec(); failed != 0) return 4 + failed;
        limit.stop();

        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &window, [&] {
            if (asked.value() == 0) return;
            poll.stop();
            sinceClose.start();
            window.close();
        });
        poll.start(10);
        (void)QGuiApplication::exec();
        if (!sinceClose.isValid()) return 4;
    }
    std::printf("shutdown took %lld ms\n", static_cast<long long>(sinceClose.elapsed()));
    return 0;
}

}  // namespace cartavo::di
