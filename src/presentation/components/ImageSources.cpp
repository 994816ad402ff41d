#include "presentation/components/ImageSources.h"

#include "presentation/components/ImageLoader.h"

namespace cartavo::presentation {

QUrl ImageSources::of(const QString& address) const {
    return imageSourceFor(address);
}

}  // namespace cartavo::presentation
