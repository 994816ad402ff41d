// Shows the price page over the sample collection of PriceSamples, in the app's own frame (the
// sheet, the side pane) or alone, and saves a picture of it: the way the price page's pictures
// in docs/screenshots are made. scripts/screenshot runs it for `--sample KIND`.
#include <QtQml/qqmlextensionplugin.h>
#include <unistd.h>
#include <QCommandLineParser>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <filesystem>

#include "PriceSamples.h"
#include "domain/model/AppLanguage.h"
#include "domain/usecase/PricingRegionOnboardingUseCase.h"
#include "domain/usecase/SelectMarketUseCase.h"
#include "host/SettledGrab.h"
#include "i18n/Strings.h"
#include "presentation/QtMainDispatcher.h"
#include "presentation/RootView.h"
#include "presentation/ScreenRegistry.h"
#include "presentation/components/ComponentServices.h"
#include "presentation/components/ImageFetcher.h"
#include "presentation/components/ImageLoader.h"
#include "presentation/gamedetail/GameDetailView.h"
#include "presentation/gamedetail/PricePageServices.h"
#include "presentation/gamedetail/PriceViewModelStores.h"
#include "presentation/navigation/Screen.h"
#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"
#include "presentation/theme/SystemAppearance.h"
#include "support/FakeValueRefreshLog.h"
#include "util/concurrent/SystemTime.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

Q_IMPORT_QML_PLUGIN(CartavoPlugin)

namespace {

using namespace cartavo;
using presentation::samples::PriceSamples;

class SampleFetcher final : public presentation::ImageFetcher {
public:
    [[nodiscard]] std::vector<uint8_t> fetch(const std::string& address) const override {
        return PriceSamples::pictureFor(address);
    }
};

// The page filling a window of its own, with its top bar.
constexpr char ALONE[] = R"(import QtQuick
import Cartavo
Rectangle {
    required property var scannedGameId
    required property bool dark
    color: Theme.colors.surface
    Binding { target: Theme; property: "dark"; value: dark }
    GameDetailScreen { anchors.fill: parent; scannedGameId: parent.scannedGameId; inSidePane: true }
}
)";

domain::AppLanguage languageOf(const QString& code) {
    for (const domain::AppLanguage language : domain::entries<domain::AppLanguage>) {
        const auto& known = domain::properties(language).code;
        if (known
            && QString::fromUtf8(known->data(), static_cast<qsizetype>(known->size())) == code) {
            return language;
        }
    }
    return domain::AppLanguage::ENGLISH;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption kind("sample", "prices, owned, none or limited", "kind", "prices");
    const QCommandLineOption appearance("appearance", "light or dark", "appearance", "light");
    const QCommandLineOption language("language", "en, de, fr, it or es", "code", "en");
    const QCommandLineOption size("size", "WxH", "size", "390x844");
    const QCommandLineOption beneath("beneath", "the tab shown beneath the page", "tab", "Own");
    const QCommandLineOption alone("alone", "the page alone, without the app's frame");
    const QCommandLineOption screenshot("screenshot", "save a PNG and quit", "file");
    const QCommandLineOption dialog("dialog", "open fix, draft, own or edit", "dialog");
    parser.addOptions({kind, appearance, language, size, beneath, alone, screenshot, dialog});
    parser.addHelpOption();
    parser.process(app);

    i18n::Strings::instance().useLanguage(languageOf(parser.value(language)));
    const std::filesystem::path photos =
        std::filesystem::temp_directory_path() / ("cartavo-samples-" + std::to_string(getpid()));
    PriceSamples samples(parser.value(kind).toStdString(), photos);

    presentation::QtMainDispatcher main;
    QQmlEngine engine;
    presentation::RootView::prepareEngine(engine);
    presentation::ScreenRegistry& registry = presentation::ScreenRegistry::of(engine);
    registry.provide(
        presentation::ComponentServices{.main = &main, .time = &util::SystemTime::instance()});
    (void)presentation::ImageLoader::install(engine, std::make_shared<SampleFetcher>());
    presentation::SystemAppearance systemAppearance(parser.value(appearance) == "dark");

    presentation::Navigator navigator(true);
    // The region is chosen, so the root screen shows its tabs; its question's view model is
    // there all the same, as the root screen needs it.
    samples.settings().setMarket(domain::Market::US);
    // The root screen applies the saved language, so the sample's is saved.
    samples.settings().setAppLanguage(languageOf(parser.value(language)));
    testing::FakeValueRefreshLog refreshLog;
    presentation::ViewModelFactories factories;
    factories.add<presentation::PricingRegionOnboardingViewModel>([&] {
        return std::make_unique<presentation::PricingRegionOnboardingViewModel>(
            domain::PricingRegionOnboardingUseCase(
                samples.settings(), domain::SelectMarketUseCase(samples.settings(), refreshLog),
                [] { return std::optional<std::string>("US"); }));
    });
    presentation::PriceViewModelStores stores(navigator,
                                              [&] { return samples.makeViewModel(main); });
    registry.provide(factories);
    registry.provide(presentation::PricePageServices{.stores = [&stores] { return &stores; },
                                                     .apiKeys = &samples.keys()});
    navigator.selectTab(presentation::Tab::Own);
    if (parser.value(beneath) == "LookUp") navigator.selectTab(presentation::Tab::LookUp);
    navigator.goTo(presentation::Screen::ScannedGameDetail{PriceSamples::SAMPLE_SCAN});

    std::unique_ptr<QQuickView> window;
    if (parser.isSet(alone)) {
        window = std::make_unique<QQuickView>(&engine, nullptr);
        window->setResizeMode(QQuickView::SizeRootObjectToView);
        window->setColor(systemAppearance.dark() ? QColor(0x11131a) : QColor(0xf9f9ff));
        const std::filesystem::path page = photos / "Alone.qml";
        QFile file(QString::fromStdString(page.string()));
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write(ALONE);
        file.close();
        window->setInitialProperties(
            {{"scannedGameId", QVariant::fromValue<qint64>(PriceSamples::SAMPLE_SCAN)},
             {"dark", systemAppearance.dark()}});
        window->setSource(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    } else {
        // The root screen's duties over the samples' settings and keys; no pricing of waiting
        // scans, and no view models but the price page's.
        auto root = std::make_unique<presentation::AppRoot>(presentation::AppRoot::Parts{
            .settings = samples.settings(),
            .keys = samples.keys(),
            .appearance = systemAppearance,
            .main = main,
            .navigator = [&navigator]() -> presentation::Navigator& { return navigator; },
            .keepPricing = {}});
        auto viewModels = std::make_unique<presentation::ScreenRegistry>(registry);
        (void)viewModels->get<presentation::PricingRegionOnboardingViewModel>();
        window = std::make_unique<presentation::RootView>(engine, systemAppearance, std::move(root),
                                                          std::move(viewModels), QString());
    }
    const QStringList parts = parser.value(size).split(u'x');
    window->resize(parts.value(0).toInt(), parts.value(1).toInt());

    if (parser.isSet(dialog)) {
        // Once the page has loaded, as a tap on its button would.
        QTimer::singleShot(700, window.get(), [&, name = parser.value(dialog)] {
            // A second view of the page's view model, whose window the page's dialogs follow.
            auto* view = new presentation::GameDetailView(
                main, &samples.keys(), util::SystemClock::instance(),
                util::SystemTimeZoneProvider::instance(), window.get());
            view->setViewModel(&stores.storeFor(PriceSamples::SAMPLE_SCAN).viewModel());
            if (name == "fix") view->openFix();
            if (name == "draft") view->openDraft();
            if (name == "own") view->openOwn();
            if (name == "edit" && !view->copies().isEmpty()) {
                view->openEdit(0);
            }
        });
    }
    // After the page has loaded and its dialog has opened.
    if (parser.isSet(screenshot)) host::saveWhenSettled(*window, parser.value(screenshot), 1500);
    window->show();
    // The pointer out of the window, so that nothing in it shows a hover.
    QCursor::setPos(window->screen()->geometry().bottomRight());
    const int result = QGuiApplication::exec();
    window.reset();
    std::error_code ignored;
    std::filesystem::remove_all(photos, ignored);
    return result;
}
