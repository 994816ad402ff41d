#include "presentation/components/gallery/ComponentGalleryView.h"

#include "presentation/RootView.h"
#include "presentation/theme/ColorScheme.h"

namespace cartavo::presentation {

const QUrl ComponentGalleryView::GALLERY_URL(
    QStringLiteral("qrc:/qt/qml/Cartavo/components/gallery/ComponentGallery.qml"));

ComponentGalleryView::ComponentGalleryView(QQmlEngine& engine, SystemAppearance& appearance,
                                           const QString& page)
    : QQuickView(&engine, nullptr) {
    RootView::prepareEngine(engine);
    setTitle(QStringLiteral("Cartavo components"));
    setResizeMode(QQuickView::SizeRootObjectToView);
    setColor((appearance.dark() ? darkColorScheme() : lightColorScheme()).background);
    setInitialProperties({{QStringLiteral("appearance"), QVariant::fromValue(&appearance)},
                          {QStringLiteral("page"), page}});
    setSource(GALLERY_URL);
}

}  // namespace cartavo::presentation
