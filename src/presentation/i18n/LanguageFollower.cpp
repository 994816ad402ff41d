#include "presentation/i18n/LanguageFollower.h"

#include <QPointer>
#include <QThread>
#include <memory>

namespace cartavo::presentation {

i18n::Strings::Subscription followLanguage(QObject& owner,
                                           std::function<void(const i18n::AppStrings&)> show) {
    i18n::Strings& strings = i18n::Strings::instance();
    auto shared =
        std::make_shared<const std::function<void(const i18n::AppStrings&)>>(std::move(show));
    auto subscription =
        strings.subscribe([self = QPointer<QObject>(&owner), shared](const i18n::AppStrings& next) {
            // Runs on the thread that changed the language; `self` is only read on its own.
            if (self.isNull()) return;
            if (QThread::currentThread() == self->thread()) {
                (*shared)(next);
                return;
            }
            // The bundles live for the process, so the reference stays good.
            QMetaObject::invokeMethod(
                self.get(),
                [self, shared, &next] {
                    if (self) (*shared)(next);
                },
                Qt::QueuedConnection);
        });
    (*shared)(strings.current());
    return subscription;
}

}  // namespace cartavo::presentation
