#include "presentation/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "presentation/components/ComponentServices.h"
#include "presentation/scanner/ScannerServices.h"

namespace cartavo::presentation {
namespace {

// Two view models that note when they end.
class Probe : public QObject {
public:
    Probe(std::string name, std::vector<std::string>& ended)
        : name_(std::move(name)), ended_(ended) {}
    ~Probe() override { ended_.push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>& ended_;
};
class First final : public Probe {
public:
    using Probe::Probe;
};
class Second final : public Probe {
public:
    using Probe::Probe;
};

// A set of services a screen might take, with something that notes its end.
struct Services {
    std::shared_ptr<std::string> name = std::make_shared<std::string>("none");
};

class ScreenRegistryTest : public ::testing::Test {
protected:
    ScreenRegistryTest() {
        factories.add<First>([this] {
            ++made;
            return std::make_unique<First>("first", ended);
        });
        factories.add<Second>([this] {
            ++made;
            return std::make_unique<Second>("second", ended);
        });
        engine = std::make_unique<QQmlEngine>();
        ScreenRegistry::of(*engine).provide(factories);
    }

    [[nodiscard]] ScreenRegistry& engines() const { return ScreenRegistry::of(*engine); }

    ViewModelFactories factories;
    std::vector<std::string> ended;
    int made = 0;
    std::unique_ptr<QQmlEngine> engine;
};

TEST_F(ScreenRegistryTest, ARegistryKeepsOneOfEachClassUntilItIsCleared) {
    ScreenRegistry window(engines());
    First& first = window.get<First>();
    EXPECT_EQ(&window.get<First>(), &first);
    (void)window.get<Second>();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(window.size(), 2u);

    window.clear();
    EXPECT_EQ(ended, (std::vector<std::string>{"second", "first"})) << "newest first";
    EXPECT_FALSE(window.has<First>());
    (void)window.get<First>();
    EXPECT_EQ(made, 3) << "a cleared registry makes a new one";
}

// The engine's registry and each window's keep view models of their own; a page's is new for
// every request and kept by nobody but the page.
TEST_F(ScreenRegistryTest, TheEnginesEachWindowsAndEachPagesViewModelsAreTheirOwn) {
    ScreenRegistry window(engines());
    ScreenRegistry other(engines());
    First& kept = engines().get<First>();
    EXPECT_NE(&window.get<First>(), &kept);
    EXPECT_NE(&other.get<First>(), &window.get<First>());
    EXPECT_EQ(&ScreenRegistry::of(*engine), &engines()) << "one registry per engine";

    std::unique_ptr<First> page = window.make<First>();
    std::unique_ptr<First> another = window.make<First>();
    EXPECT_NE(page.get(), another.get());
    EXPECT_NE(page.get(), &window.get<First>());
    EXPECT_EQ(window.size(), 1u);

    engine.reset();
    EXPECT_EQ(ended, (std::vector<std::string>{"first"})) << "the engine's ends with it";
}

TEST_F(ScreenRegistryTest, AFailingFactoryLeavesNothingAndTheNextRequestTriesAgain) {
    bool fail = true;
    factories.add<First>([&]() -> std::unique_ptr<First> {
        if (fail) throw std::runtime_error("settings unreadable");
        return std::make_unique<First>("first", ended);
    });
    engines().provide(factories);
    ScreenRegistry window(engines());
    EXPECT_THROW((void)window.get<First>(), std::runtime_error);
    EXPECT_FALSE(window.has<First>());
    EXPECT_EQ(window.pricingRegionOnboarding(), nullptr) << "QML gets null, no exception";
    fail = false;
    EXPECT_NO_THROW((void)window.get<First>());

    QQmlEngine bare;
    EXPECT_THROW((void)ScreenRegistry::of(bare).get<First>(), std::logic_error);
}

// The one rule for what is provided: a later value replaces it for later requests, and a value
// already taken stays whole while it is held, past a second provide and past the engine.
TEST_F(ScreenRegistryTest, ATakenValueOutlivesItsReplacementAndItsEngine) {
    EXPECT_EQ(*engines().services<Services>()->name, "none") << "a default before any";
    engines().provide(Services{.name = std::make_shared<std::string>("first")});
    ScreenRegistry window(engines());
    const std::shared_ptr<const Services> taken = window.services<Services>();

    engines().provide(Services{.name = std::make_shared<std::string>("second")});
    EXPECT_EQ(*window.services<Services>()->name, "second") << "later requests see the new one";
    engine.reset();

    EXPECT_EQ(*taken->name, "first");
    EXPECT_EQ(*window.services<Services>()->name, "none")
        << "a window outliving its engine finds nothing provided";
    EXPECT_THROW((void)window.get<First>(), std::logic_error) << "and no factories";
}

// A window's registry may provide its own value of a type; the rest it takes from its engine.
TEST_F(ScreenRegistryTest, AWindowsOwnValueComesBeforeItsEngines) {
    engines().provide(Services{.name = std::make_shared<std::string>("engine")});
    ScreenRegistry window(engines());
    window.provide(Services{.name = std::make_shared<std::string>("window")});
    EXPECT_EQ(*window.services<Services>()->name, "window");
    EXPECT_EQ(*engines().services<Services>()->name, "engine");
}

// QML's singleton is the engine's registry, with what was provided to it; without an engine
// an object gets the process's registry, which has nothing.
TEST_F(ScreenRegistryTest, QmlReadsTheEnginesRegistry) {
    int asked = 0;
    ScannerServices scanner;
    scanner.openCamera = [] {
        return std::shared_ptr<domain::Camera>();
    };
    scanner.cameraPresent = [&asked] {
        ++asked;
        return true;
    };
    engines().provide(scanner);
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(engine.get());
    component.setData(
        "import QtQuick\nimport Cartavo\nQtObject {\n"
        "    property QtObject registry: ScreenRegistry\n"
        "    property bool camera: ScreenRegistry.hasCamera\n"
        "    property bool again: ScreenRegistry.hasCamera\n}\n",
        QUrl(QStringLiteral("qrc:/registry-test.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(object->property("registry").value<QObject*>(), &engines());
    EXPECT_TRUE(object->property("camera").toBool());
    EXPECT_EQ(asked, 1) << "the device is asked once";

    EXPECT_FALSE(ScreenRegistry::of(nullptr).hasCamera());
    EXPECT_EQ(ScreenRegistry::of(nullptr).services<ComponentServices>()->covers, nullptr);
}

}  // namespace
}  // namespace cartavo::presentation
