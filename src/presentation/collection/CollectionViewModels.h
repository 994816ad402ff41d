#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <functional>
#include <memory>

#include "presentation/collection/OwnViewModel.h"
#include "presentation/recent/RecentScansViewModel.h"

class QQmlEngine;
class QJSEngine;

namespace cartavo::presentation {

/// For QML: the view models of the Own tab and of the recent scans (`CollectionViewModels.own`,
/// `CollectionViewModels.recent`), each made on its first read from the factories the
/// composition root installed on the engine, then kept for the engine's life, so one view model
/// serves every showing of its screen. Without installed factories (or when a factory fails,
/// logged) the property is null and the screen shows nothing of its own. One per QML engine, on
/// the GUI thread.
class CollectionViewModels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(cartavo::presentation::OwnViewModel* own READ own CONSTANT)
    Q_PROPERTY(cartavo::presentation::RecentScansViewModel* recent READ recent CONSTANT)

public:
    struct Factories {
        std::function<std::unique_ptr<OwnViewModel>()> own;
        std::function<std::unique_ptr<RecentScansViewModel>()> recent;
    };

    /// Gives `engine` these factories; the singleton of an engine reads them when first made.
    static void install(QQmlEngine& engine, Factories factories);
    static CollectionViewModels* create(QQmlEngine* engine, QJSEngine* script);

    ~CollectionViewModels() override;

    [[nodiscard]] OwnViewModel* own();
    [[nodiscard]] RecentScansViewModel* recent();

private:
    explicit CollectionViewModels(Factories factories);

    Factories factories_;
    std::unique_ptr<OwnViewModel> own_;
    std::unique_ptr<RecentScansViewModel> recent_;
};

}  // namespace cartavo::presentation
