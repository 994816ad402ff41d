#include "presentation/QmlSelfTest.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QTextStream>
#include <atomic>
#include <memory>

#include "presentation/RootView.h"
#include "presentation/components/gallery/ComponentGalleryView.h"

namespace cartavo::presentation {
namespace {

std::atomic<int> problems{0};
QtMessageHandler previousHandler = nullptr;

void countingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) ++problems;
    if (previousHandler != nullptr) previousHandler(type, context, message);
}

}  // namespace

int runQmlSelfTest(QQmlEngine& engine, SystemAppearance& appearance,
                   const std::function<std::unique_ptr<QQuickView>()>& makeApp) {
    QTextStream err(stderr);
    RootView::prepareEngine(engine);
    previousHandler = qInstallMessageHandler(countingHandler);

    int files = 0;
    QDirIterator it(QStringLiteral(":/qt/qml/Cartavo"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        QQmlComponent component(&engine);
        QFile file(path);
        const bool singleton = file.open(QIODevice::ReadOnly)
                               && file.readAll().contains(QByteArrayLiteral("pragma Singleton"));
        if (singleton) {
            // A singleton is reached through its module, as every user reaches it.
            const QString name = QFileInfo(path).baseName();
            component.setData(
                ("import Cartavo\nimport QtQml\nQtObject { property var probe: " + name + " }")
                    .toUtf8(),
                QUrl(QStringLiteral("qrc:/self-test/") + name + ".qml"));
        } else {
            component.loadUrl(QUrl(QStringLiteral("qrc") + path));
        }
        std::unique_ptr<QObject> made(singleton ? component.create() : nullptr);
        if (component.isError() || (singleton && made == nullptr)) {
            for (const QQmlError& error : component.errors()) err << error.toString() << '\n';
            ++problems;
        }
    }

    // The app, then the component gallery with every shared component and both dialogs open.
    const auto showOnce = [&](QQuickView& view, const char* what) {
        if (view.status() != QQuickView::Ready) ++problems;
        bool drawn = false;
        QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&drawn] { drawn = true; });
        view.resize(390, 844);
        view.show();
        QElapsedTimer waited;
        waited.start();
        while (!drawn && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (!drawn) {
            err << "self-test: " << what << " drew no frame\n";
            ++problems;
        }
        QCoreApplication::processEvents();
    };
    {
        const std::unique_ptr<QQuickView> app = makeApp();
        showOnce(*app, "App");
    }
    for (const char* page : {"", "choiceDialog", "entryDialog"}) {
        ComponentGalleryView view(engine, appearance, QString::fromLatin1(page));
        showOnce(view, "the component gallery");
    }

    qInstallMessageHandler(previousHandler);
    err << "self-test: " << files << " QML files, " << problems.load() << " problems\n";
    return files > 0 && problems.load() == 0 ? 0 : 1;
}

}  // namespace cartavo::presentation
