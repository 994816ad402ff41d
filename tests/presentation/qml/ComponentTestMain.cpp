// Qt Quick Tests of the shared components (tst_*.qml beside this file). Each engine gets the
// components' services over a virtual time and a fake cover catalog, and TestSupport to drive
// them.
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>

#include "ComponentTestSupport.h"
#include "i18n/Strings.h"
#include "presentation/QtMainDispatcher.h"
#include "presentation/ScreenRegistry.h"
#include "presentation/apps/AppsViewModel.h"
#include "presentation/components/ComponentServices.h"
#include "presentation/components/ImageLoader.h"
#include "presentation/search/LookUpViewModel.h"
#include "support/FakeOwnedRepository.h"
#include "support/FakeScannedGameRepository.h"
#include "support/FakeStorage.h"

Q_IMPORT_QML_PLUGIN(CartavoPlugin)

namespace cartavo::presentation {

CountingSuggestions::CountingSuggestions(const QVariantList& rows, QObject* parent)
    : QObject(parent) {
    std::vector<domain::LookupResult> games;
    for (const QVariant& row : rows) {
        domain::LookupResult game;
        game.title = row.toMap().value("title").toString().toStdString();
        game.platformName = row.toMap().value("platformName").toString().toStdString();
        games.push_back(std::move(game));
    }
    source_ = new SuggestionSource(
        [this, games](const std::string& title) {
            {
                std::lock_guard lock(mutex_);
                ++calls_;
                lastTitle_ = QString::fromStdString(title);
            }
            QMetaObject::invokeMethod(this, &CountingSuggestions::looked, Qt::QueuedConnection);
            return games;
        },
        this);
}

int CountingSuggestions::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

QString CountingSuggestions::lastTitle() const {
    std::lock_guard lock(mutex_);
    return lastTitle_;
}

ComponentTestSupport::ComponentTestSupport(QObject* parent) : QObject(parent) {
    catalog_.answerFindBestMatch([](const domain::RecognizedGame& game) {
        std::optional<domain::CatalogGame> found;
        if (game.title == "Super Metroid") {
            found.emplace();
            found->igdbCoverImageId = "co1abc";
        }
        return found;
    });
}

struct ComponentTestSupport::TitleSearch {
    explicit TitleSearch(util::VirtualTime& time) : storage(time) {}
    testing::FakeStorage storage;
    testing::FakeOwnedRepository owned{storage};
    testing::FakeScannedGameRepository history{storage};
    std::vector<std::unique_ptr<LookUpViewModel>> viewModels;
};

ComponentTestSupport::~ComponentTestSupport() = default;

QObject* ComponentTestSupport::titleSearch(bool failTyped) {
    if (!titleSearch_) {
        titleSearch_ = std::make_unique<TitleSearch>(time_);
        for (int i = 1; i <= 10; ++i) {
            catalog_.addPlatform("c" + std::to_string(i), "Console " + std::to_string(i));
        }
        catalog_.addPlatform("snes", "Super Nintendo");
        catalog_.addPlatform("nes", "NES");
        catalog_.answerLookUp([](const std::string& query,
                                 const std::optional<std::string>& platform, int32_t limit) {
            const std::vector<domain::LookupResult> games = {
                {.title = "Mario Kart", .platformKey = "snes", .platformName = "Super Nintendo"},
                {.title = "Mario Paint", .platformKey = "snes", .platformName = "Super Nintendo"},
                {.title = "Mario Kart", .platformKey = "nes", .platformName = "NES"}};
            std::vector<domain::LookupResult> found;
            const QString typed = QString::fromStdString(query).trimmed();
            for (const domain::LookupResult& game : games) {
                if (QString::fromStdString(game.title).contains(typed, Qt::CaseInsensitive)
                    && (!platform || game.platformKey == *platform)
                    && static_cast<int32_t>(found.size()) < limit)
                    found.push_back(game);
            }
            return found;
        });
    }
    TitleSearch& parts = *titleSearch_;
    parts.history.calls().clearHooks();
    if (failTyped) parts.history.calls().fail("saveTyped", "disk full");
    auto& made = parts.viewModels.emplace_back(std::make_unique<LookUpViewModel>(
        LookUpViewModel::UseCases{
            domain::LookUpGamesUseCase(catalog_), domain::ListConsolesUseCase(catalog_),
            domain::PriceLookupResultUseCase(parts.history),
            domain::SaveManualGameUseCase(parts.history),
            domain::ObserveYourGamesUseCase(parts.owned, parts.history, catalog_),
            domain::ScanForOwnedItemUseCase(parts.owned, parts.history)},
        *main, time_));
    QQmlEngine::setObjectOwnership(made.get(), QQmlEngine::CppOwnership);
    return made.get();
}

QStringList ComponentTestSupport::savedTitles() const {
    QStringList titles;
    if (!titleSearch_) return titles;
    for (const domain::ScannedGame& scan : titleSearch_->history.observeAll().first()) {
        titles << QString::fromStdString(scan.recognizedGame.title);
    }
    return titles;
}

void ComponentTestSupport::advance(int milliseconds) {
    time_.advanceBy(std::chrono::milliseconds(milliseconds));
    QCoreApplication::processEvents();
}

CountingSuggestions* ComponentTestSupport::suggestions(const QVariantList& rows) {
    return new CountingSuggestions(rows, this);
}

void ComponentTestSupport::useLanguage(const QString& language) {
    i18n::Strings::instance().useLanguage(
        domain::fromName<domain::AppLanguage>(language.toStdString()));
}

QString ComponentTestSupport::clipboardText() const {
    return QGuiApplication::clipboard()->text();
}

void ComponentTestSupport::rememberCover(const QString& title, const QString& platform) {
    (void)covers_.invoke({.title = title.toStdString(), .platform = platform.toStdString()});
}

ListingDraftTexts ComponentTestSupport::listingDraft(const QString& title,
                                                     const QString& titleLabel,
                                                     const QString& price,
                                                     const QString& pastedPrice,
                                                     const QString& description) const {
    return ListingDraftTexts{.title = title,
                             .titleLabel = titleLabel,
                             .price = price,
                             .pastedPrice = pastedPrice,
                             .description = description};
}

SourceNoteTexts ComponentTestSupport::sourceNote(const QString& text, bool error) const {
    return SourceNoteTexts{.text = text, .error = error};
}

QString ComponentTestSupport::samplePhoto() {
    const QString path = folder_.filePath(QStringLiteral("scan.png"));
    QImage photo(32, 24, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    photo.save(path, "PNG");
    return QUrl::fromLocalFile(path).toString();
}

// Every cover is the same small picture.
class FixedPictureFetcher final : public ImageFetcher {
public:
    std::vector<uint8_t> fetch(const std::string& /*httpsAddress*/) const override {
        QImage cover(30, 40, QImage::Format_RGB32);
        cover.fill(Qt::darkBlue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        cover.save(&buffer, "PNG");
        return {bytes.begin(), bytes.end()};
    }
};

QObject* ComponentTestSupport::appsWithEveryAction() {
    const auto app = [](std::string id, int32_t code) {
        return domain::HalvexApp{.id = id,
                                 .title = id,
                                 .versionCode = code,
                                 .pageUrl = "https://halvex.com/" + id,
                                 .downloadUrl = "https://halvex.com/" + id + ".apk",
                                 .listed = true};
    };
    domain::HalvexApp view = app("view", 1);
    view.downloadUrl.reset();
    device_.download = true;
    device_.installed = {"open"};
    device_.versionCode = 1;
    apps_.answer(domain::AppsLoaded{
        {app("open", 1), app("install", 1), app("com.halvex.cartavo", 2), view}});
    auto& made = viewModels_.emplace_back(std::make_unique<AppsViewModel>(apps_, device_, *main));
    QQmlEngine::setObjectOwnership(made.get(), QQmlEngine::CppOwnership);
    return made.get();
}

int ComponentTestSupport::coverLookUps() const {
    return static_cast<int>(catalog_.calls().count("findBestMatch"));
}

// What the Quick Test runner calls: once per test file, each with a fresh engine.
class ComponentTestSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() {
        main_ = std::make_unique<QtMainDispatcher>();
        support_ = std::make_unique<ComponentTestSupport>();
        support_->main = main_.get();
        qmlRegisterSingletonInstance("ComponentTests", 1, 0, "TestSupport", support_.get());
    }

    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        ScreenRegistry::of(*engine).provide(ComponentServices{
            .main = main_.get(), .time = &support_->time(), .covers = &support_->covers()});
        (void)ImageLoader::install(*engine, std::make_shared<FixedPictureFetcher>());
    }

    void cleanupTestCase() { i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH); }

private:
    std::unique_ptr<QtMainDispatcher> main_;
    std::unique_ptr<ComponentTestSupport> support_;
};

}  // namespace cartavo::presentation

QUICK_TEST_MAIN_WITH_SETUP(components, cartavo::presentation::ComponentTestSetup)

#include "ComponentTestMain.moc"
