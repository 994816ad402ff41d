#include "presentation/settings/SettingsViewModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "domain/usecase/CrashReportingUseCase.h"
#include "domain/usecase/SelectMarketUseCase.h"
#include "support/FakeCrashReporter.h"
#include "support/FakeSettingsRepository.h"
#include "support/FakeValueRefreshLog.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/Signal.h"

namespace cartavo::presentation {
namespace {

using domain::OnDeviceModelState;
using Providers = std::vector<std::string>;

/// Answers the given state once released.
class HeldOnDeviceStatus final : public domain::OnDeviceModelStatus {
public:
    explicit HeldOnDeviceStatus(OnDeviceModelState answer) : answer_(answer) {}
    OnDeviceModelState state() override {
        released_.wait();
        answeredOn.store(std::this_thread::get_id());
        return answer_;
    }
    void release() { released_.raise(); }

    /// The thread that asked, once it has the answer.
    std::atomic<std::thread::id> answeredOn;

private:
    OnDeviceModelState answer_;
    util::Signal released_;
};

/// The test's main queue, noting when the thread that had the status's answer hands work to it:
/// the view model's taking of the answer, which is queued whether or not the state changes.
class WatchedMain final : public util::MainDispatcher {
public:
    explicit WatchedMain(const HeldOnDeviceStatus& status) : status_(status) {}
    void post(std::function<void()> work) override {
        queue.post(std::move(work));
        if (std::this_thread::get_id() != status_.answeredOn.load()) return;
        // Raised once the work is queued, then a post of nothing wakes a runUntil that already
        // looked: whoever sees the flag finds the work queued.
        answerQueued.store(true);
        queue.post([] {});
    }
    [[nodiscard]] bool isMainThread() const override { return queue.isMainThread(); }

    util::ManualMainDispatcher queue;
    std::atomic<bool> answerQueued{false};

private:
    const HeldOnDeviceStatus& status_;
};

struct Screen {
    explicit Screen(bool canChoose, OnDeviceModelState onDevice = OnDeviceModelState::NONE)
        : settings(canChoose), status(onDevice), main(status) {}

    SettingsViewModel& open() {
        viewModel = std::make_unique<SettingsViewModel>(
            settings, domain::SelectMarketUseCase(settings, log),
            domain::CrashReportingUseCase(settings, reporter), status, main);
        return *viewModel;
    }
    /// Lets the on-device status answer and waits until the view model has taken it, so that
    /// none of its work is left queued when the screen ends (an answer the state already showed
    /// changes nothing to wait for).
    void answer(OnDeviceModelState expected) {
        status.release();
        main.queue.runUntil([&] { return main.answerQueued.load(); });
        main.queue.drain();
        EXPECT_EQ(viewModel->state().onDeviceModel, expected);
    }
    void settle() { main.queue.drain(); }

    testing::FakeSettingsRepository settings;
    testing::FakeValueRefreshLog log;
    testing::FakeCrashReporter reporter;
    HeldOnDeviceStatus status;
    WatchedMain main;
    std::unique_ptr<SettingsViewModel> viewModel;
};

TEST(SettingsViewModelTest, ProviderRules) {
    const struct Case {
        const char* name;
        bool canChoose;
        OnDeviceModelState onDevice;
        std::string stored;
        const char* shown;
        Providers offered;
    } cases[] = {
        {"no engine, on-device stored",
         true,
         OnDeviceModelState::NONE,
         "gemini_nano",
         "free",
         {"gemini", "open_source", "free"}},
        {"no engine, gemini stored",
         true,
         OnDeviceModelState::NONE,
         "gemini",
         "gemini",
         {"gemini", "open_source", "free"}},
        {"engine ready",
         true,
         OnDeviceModelState::READY,
         "gemini_nano",
         "gemini_nano",
         {"gemini_nano", "gemini", "open_source", "free"}},
        {"engine coming",
         true,
         OnDeviceModelState::NOT_YET,
         "gemini_nano",
         "gemini_nano",
         {"gemini_nano", "gemini", "open_source", "free"}},
        {"an unknown identifier stays",
         true,
         OnDeviceModelState::NONE,
         "llama",
         "llama",
         {"gemini", "open_source", "free"}},
        // The build's switch pins the stored provider to the on-device one.
        {"switch off, no engine",
         false,
         OnDeviceModelState::NONE,
         "open_source",
         "free",
         {"gemini", "open_source", "free"}},
        {"switch off, engine ready",
         false,
         OnDeviceModelState::READY,
         "open_source",
         "gemini_nano",
         {"gemini_nano", "gemini", "open_source", "free"}},
    };
    for (const Case& c : cases) {
        Screen screen(c.canChoose, c.onDevice);
        screen.settings.put({.recognitionProvider = c.stored});
        SettingsViewModel& viewModel = screen.open();
        // Until the engine answers, the state already holds every saved choice, as without one.
        EXPECT_EQ(viewModel.state().onDeviceModel, OnDeviceModelState::NONE) << c.name;
        screen.answer(c.onDevice);
        EXPECT_EQ(viewModel.state().selectedProvider, c.shown) << c.name;
        EXPECT_EQ(viewModel.state().availableProviders, c.offered) << c.name;
        EXPECT_EQ(viewModel.state().chooseRecognition, c.canChoose) << c.name;
    }
}

TEST(SettingsViewModelTest, SelectionsKeepToWhatIsSupported) {
    Screen screen(true);
    SettingsViewModel& viewModel = screen.open();
    screen.answer(OnDeviceModelState::NONE);

    viewModel.selectProvider(QStringLiteral("open_source"));
    viewModel.selectModel(QStringLiteral("gemini-3.8-flash"));
    viewModel.selectOpenVlmModel(QStringLiteral("qwen/qwen3-vl-8b-instruct"));
    viewModel.selectProvider(QStringLiteral("Open_Source "));
    viewModel.selectModel(QStringLiteral("gemini-1.0-pro"));
    viewModel.selectOpenVlmModel(QStringLiteral("qwen/qwen2"));
    // Each key arrives on its own; the unsupported ones never replace the supported ones.
    screen.main.queue.runUntil([&] {
        return viewModel.state().selectedProvider == "open_source"
               && viewModel.state().selectedModel == "gemini-3.8-flash"
               && viewModel.state().selectedOpenVlmModel == "qwen/qwen3-vl-8b-instruct";
    });
    EXPECT_EQ(screen.settings.currentRecognitionProvider(), "open_source");
    EXPECT_EQ(screen.settings.currentGeminiModel(), "gemini-3.8-flash");
    EXPECT_EQ(screen.settings.currentOpenVlmModel(), "qwen/qwen3-vl-8b-instruct");

    // Not offered without an engine, but supported: saved, and shown as the free models.
    viewModel.selectProvider(QStringLiteral("gemini_nano"));
    EXPECT_EQ(screen.settings.currentRecognitionProvider(), "gemini_nano");
    screen.main.queue.runUntil([&] { return viewModel.state().selectedProvider == "free"; });

    Screen pinned(false);
    pinned.open().selectProvider(QStringLiteral("gemini"));
    EXPECT_EQ(pinned.settings.calls().count("setRecognitionProvider"), 0u)
        << "a build without the choice saves nothing";
}

TEST(SettingsViewModelTest, TheRefreshLogIsClearedOnlyWhenTheMarketChanges) {
    Screen screen(true);
    screen.settings.put({.market = "UK"});
    SettingsViewModel& viewModel = screen.open();

    viewModel.selectMarket(QStringLiteral("UK"));
    EXPECT_EQ(screen.log.clearCount(), 0u);
    EXPECT_TRUE(screen.settings.hasChosenMarket());

    viewModel.selectMarket(QStringLiteral("GERMANY"));
    EXPECT_EQ(screen.log.clearCount(), 1u);
    screen.main.queue.runUntil([&] { return viewModel.market() == QStringLiteral("GERMANY"); });

    viewModel.selectMarket(QStringLiteral("ATLANTIS"));
    EXPECT_EQ(screen.settings.currentMarket(), domain::Market::GERMANY);
    EXPECT_EQ(screen.log.clearCount(), 1u);
}

TEST(SettingsViewModelTest, ChoicesReachTheStoreAndComeBackAsState) {
    Screen screen(true);
    SettingsViewModel& viewModel = screen.open();

    viewModel.selectThemeMode(QStringLiteral("DARK"));
    viewModel.selectLanguage(QStringLiteral("ITALIAN"));
    viewModel.setCrashReporting(false);
    EXPECT_EQ(screen.reporter.switches(), std::vector<bool>{false})
        << "collection stops in the same call";
    viewModel.setCrashReporting(true);
    EXPECT_EQ(screen.reporter.switches(), (std::vector<bool>{false, true}));
    viewModel.selectThemeMode(QStringLiteral("dark"));  // no such entry

    screen.main.queue.runUntil([&] {
        return viewModel.state().selectedThemeMode == domain::ThemeMode::DARK
               && viewModel.state().selectedLanguage == domain::AppLanguage::ITALIAN
               && viewModel.state().crashReporting;
    });
    EXPECT_EQ(viewModel.themeMode(), QStringLiteral("DARK"));
    EXPECT_EQ(viewModel.language(), QStringLiteral("ITALIAN"));
}

}  // namespace
}  // namespace cartavo::presentation
