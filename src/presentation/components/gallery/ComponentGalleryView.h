#pragma once

#include <QQuickView>
#include <QString>

#include "presentation/theme/SystemAppearance.h"

namespace cartavo::presentation {

/// A window showing the component gallery (ComponentGallery.qml) in the theme of `appearance`;
/// `page` is the gallery's page ("" for all components, "choiceDialog", "entryDialog",
/// "recentStrip", "requiredUpdate"; the host checks the name). Made and
/// used on the GUI thread; shares `engine` with the app's windows.
class ComponentGalleryView : public QQuickView {
    Q_OBJECT

public:
    static const QUrl GALLERY_URL;

    ComponentGalleryView(QQmlEngine& engine, SystemAppearance& appearance, const QString& page);
};

}  // namespace cartavo::presentation
