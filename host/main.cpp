// The native host: sets up crash recording when it is configured, then shows one window whose
// content is the core's root screen.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <thread>

#include "di/AppContainer.h"
#include "di/CrashReporting.h"
#include "di/HostOptions.h"
#include "di/MainViewController.h"
#include "host/FirstFrameClock.h"
#include "host/SettledGrab.h"

namespace {

using namespace cartavo;

// The command line: every option the host takes, with the text `--help` prints for it (the one
// list of them; the README and docs/usage.md point here).
struct CommandLine {
    QCommandLineParser parser;
    const QCommandLineOption selfTest{
        QStringLiteral("self-test"),
        QStringLiteral("Load every QML file, show the app once, quit.")};
    const QCommandLineOption appearance{
        QStringLiteral("appearance"),
        QStringLiteral("Take the desktop's appearance as <light|dark> instead of asking it."),
        QStringLiteral("light|dark")};
    const QCommandLineOption size{QStringLiteral("size"),
                                  QStringLiteral("Open the window <width>x<height> big."),
                                  QStringLiteral("WxH")};
    const QCommandLineOption screenshot{
        QStringLiteral("screenshot"),
        QStringLiteral("Save the window's first settled frame as a PNG file, then quit."),
        QStringLiteral("file")};
    const QCommandLineOption firstFrame{
        QStringLiteral("quit-after-first-frame"),
        QStringLiteral("Print the wall-clock time of the window's first frame (nanoseconds since "
                       "the epoch), then quit (for timing).")};
    const QCommandLineOption gallery{
        QStringLiteral("gallery"),
        QStringLiteral("Show the component gallery, every shared component with sample data, "
                       "instead of the app, at <page> (%1).")
            .arg(QString::fromStdString(di::galleryPageList())),
        QStringLiteral("page")};
    const QCommandLineOption fold{
        QStringLiteral("fold"),
        QStringLiteral("Report a hinge at <left,top,right,bottom> window pixels, separating the "
                       "halves unless ',flat' follows (for trying the layouts of foldables)."),
        QStringLiteral("region")};
    const QCommandLineOption go{
        QStringLiteral("go"),
        QStringLiteral("Open these destinations at start, in order, separated by ';': tab names "
                       "(Scan, LookUp, Own) or screens (RecentScans, Settings, "
                       "ScannedGameDetail(scannedGameId=7))."),
        QStringLiteral("list")};
    const QCommandLineOption cameraFolder{
        QStringLiteral("camera-folder"),
        QStringLiteral("Use the JPEG files in <dir> as the camera, in the order of their names "
                       "(for development and tests)."),
        QStringLiteral("dir")};
    const QCommandLineOption fontScale{
        QStringLiteral("font-scale"),
        QStringLiteral("Draw text <factor> times its size (0.5 to 3), as a phone's text-size "
                       "setting does."),
        QStringLiteral("factor")};
    const QCommandLineOption search{
        QStringLiteral("search"),
        QStringLiteral("Type <text> into the title search at start; <text>@<key> also narrows it "
                       "to the console of that catalog key (such as 'mario@snes')."),
        QStringLiteral("text")};

    CommandLine() {
        parser.setApplicationDescription(
            QStringLiteral("Cartavo: what your retro games are worth"));
        parser.addHelpOption();
        parser.addOptions({selfTest, appearance, size, screenshot, firstFrame, gallery, fold, go,
                           cameraFolder, fontScale, search});
    }
};

bool asksForHelp(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all") return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    CommandLine commandLine;
    QCommandLineParser& parser = commandLine.parser;
    // Without a display server Qt would abort with its list of platform plugins. The options'
    // list needs none.
    if (!di::hasGraphicalSession(di::chosenPlatform(argc, argv, std::getenv), std::getenv)) {
        if (asksForHelp(argc, argv)) {
            QCoreApplication core(argc, argv);
            parser.process(core);  // prints the list and ends the process
        }
        std::fprintf(stderr,
                     "cartavo: needs a graphical session: start it from a desktop, or under "
                     "xvfb-run\n");
        return 1;
    }
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Cartavo"));
    const auto& [_, selfTest, appearance, size, screenshot, firstFrame, gallery, fold, go,
                 cameraFolder, fontScale, search] = commandLine;
    parser.process(app);  // ends the process at once for --help and unknown options
    // The font list (fontconfig) and the image format plugins are read once per process, by
    // whoever asks first: asked here, on another thread, they are ready by the first frame.
    // (After the options: a process ended by them must not end under a running thread.)
    std::jthread warmUp([] {
        (void)QFontDatabase::families();
        (void)QImageReader::supportedImageFormats();
    });

    di::AppOptions options;
    if (parser.isSet(appearance)) {
        const QString value = parser.value(appearance);
        if (value != QLatin1String("light") && value != QLatin1String("dark")) {
            std::fprintf(stderr, "cartavo: --appearance takes light or dark\n");
            return 2;
        }
        options.systemDarkOverride = value == QLatin1String("dark");
    }

    if (parser.isSet(cameraFolder)) {
        const std::filesystem::path folder = parser.value(cameraFolder).toStdString();
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            std::fprintf(stderr, "cartavo: --camera-folder: %s is not a folder\n",
                         folder.string().c_str());
            return 2;
        }
        options.cameraFolder = folder;
    }
    if (parser.isSet(fontScale)) {
        bool ok = false;
        const double factor = parser.value(fontScale).toDouble(&ok);
        if (!ok || !di::applyFontScale(factor)) {
            std::fprintf(stderr, "cartavo: --font-scale takes a factor from 0.5 to 3\n");
            return 2;
        }
    }

    std::optional<std::string> galleryPage;
    if (parser.isSet(gallery)) {
        galleryPage = di::galleryPage(parser.value(gallery).toStdString());
        if (!galleryPage) {
            std::fprintf(stderr, "cartavo: --gallery takes one of %s\n",
                         di::galleryPageList().c_str());
            return 2;
        }
    }

    di::setUpCrashReporting(QCoreApplication::applicationDirPath().toStdString());
    di::AppContainer container(options);
    if (parser.isSet(selfTest)) return di::runSelfTest(container);

    if (parser.isSet(fold)) {
        const auto region = di::parseFoldOption(parser.value(fold).toStdString());
        if (!region) {
            std::fprintf(stderr, "cartavo: --fold takes <left,top,right,bottom>[,flat]\n");
            return 2;
        }
        di::applyFold(*region);
    }
    if (parser.isSet(go)) {
        for (const QString& destination : parser.value(go).split(u';')) {
            if (!di::goToDestination(container.presentation().navigator.get(),
                                     destination.toStdString())) {
                std::fprintf(stderr, "cartavo: --go: no destination is called %s\n",
                             qPrintable(destination));
                return 2;
            }
        }
    }

    std::unique_ptr<QQuickView> window;
    if (galleryPage) {
        window = di::ComponentGalleryWindow(container, QString::fromStdString(*galleryPage));
    } else {
        std::unique_ptr<presentation::RootView> root = di::MainViewController(container);
        if (parser.isSet(search) && root->viewModels() != nullptr) {
            di::typeIntoSearch(root->viewModels()->get<presentation::LookUpViewModel>(),
                               parser.value(search).toStdString());
        }
        window = std::move(root);
    }
    int width = 1024;
    int height = 768;
    if (parser.isSet(size)) {
        const QStringList parts = parser.value(size).split(u'x');
        bool okWidth = false;
        bool okHeight = false;
        if (parts.size() == 2) {
            width = parts[0].toInt(&okWidth);
            height = parts[1].toInt(&okHeight);
        }
        if (!okWidth || !okHeight || width <= 0 || height <= 0) {
            std::fprintf(stderr, "cartavo: --size takes <width>x<height>, such as 390x844\n");
            return 2;
        }
    }
    window->resize(width, height);

    if (parser.isSet(screenshot)) host::saveWhenSettled(*window, parser.value(screenshot));
    if (parser.isSet(firstFrame)) host::quitAfterFirstFrame(*window);
    window->show();
    return QGuiApplication::exec();
}
