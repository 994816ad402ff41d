#include "presentation/components/CoverAddress.h"

#include <QQmlEngine>

#include "domain/model/IgdbImageUrl.h"
#include "presentation/ScreenRegistry.h"
#include "presentation/components/ComponentServices.h"
#include "presentation/components/ImageLoader.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::presentation {

CoverAddress::CoverAddress(QObject* parent)
    : QObject(parent), scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {}

CoverAddress::CoverAddress(domain::FindCoverImageUseCase* covers, util::MainDispatcher& main,
                           QObject* parent)
    : QObject(parent),
      covers_(covers),
      main_(&main),
      complete_(true),
      scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {}

CoverAddress::~CoverAddress() = default;

void CoverAddress::componentComplete() {
    if (complete_) return;
    const auto services = ScreenRegistry::of(qmlEngine(this)).services<ComponentServices>();
    covers_ = services->covers;
    main_ = &services->mainDispatcher();
    complete_ = true;
    lookUp();
}

void CoverAddress::setTitle(const QString& title) {
    if (title_ == title) return;
    title_ = title;
    Q_EMIT titleChanged();
    lookUp();
}

void CoverAddress::setPlatform(const QString& platform) {
    if (platform_ == platform) return;
    platform_ = platform;
    Q_EMIT platformChanged();
    lookUp();
}

void CoverAddress::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    Q_EMIT activeChanged();
    lookUp();
}

QString CoverAddress::address() const {
    const auto url = domain::IgdbImageUrl::coverSmall(imageId_);
    return url ? QString::fromStdString(*url) : QString();
}

QUrl CoverAddress::source() const {
    const QString cover = address();
    return cover.isEmpty() ? QUrl() : imageSourceFor(cover);
}

void CoverAddress::lookUp() {
    job_.cancel();
    const uint64_t run = ++run_;
    if (!complete_ || !active_ || covers_ == nullptr) return;

    domain::RecognizedGame game;
    game.title = title_.toStdString();
    game.platform = platform_.toStdString();
    // A cover found earlier in the process shows at once, on the first frame; one shown already
    // stays until the look-up answers.
    if (!imageId_) setImageId(covers_->remembered(game));
    job_ = scope_.launch(
        [covers = covers_, game = std::move(game), run, &main = *main_, self = QPointer(this)] {
            std::optional<std::string> found = covers->invoke(game);
            main.post([self, run, found = std::move(found)]() mutable {
                CoverAddress* target = self.data();
                if (target != nullptr && target->run_ == run) target->setImageId(std::move(found));
            });
        });
}

void CoverAddress::setImageId(std::optional<std::string> imageId) {
    if (imageId_ == imageId) return;
    imageId_ = std::move(imageId);
    Q_EMIT addressChanged();
}

}  // namespace cartavo::presentation
