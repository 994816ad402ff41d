#include "presentation/components/GameEntryFields.h"

namespace cartavo::presentation {

void GameEntryFields::setTitle(const QString& title) {
    if (title_ == title) return;
    title_ = title;
    Q_EMIT titleChanged();
}

void GameEntryFields::setPlatform(const QString& platform) {
    if (platform_ == platform) return;
    platform_ = platform;
    Q_EMIT platformChanged();
}

void GameEntryFields::setPicked(const QString& picked) {
    if (picked_ == picked) return;
    picked_ = picked;
    Q_EMIT pickedChanged();
}

QStringList GameEntryFields::saved() const {
    return {title_, platform_, picked_};
}

void GameEntryFields::restore(const QStringList& saved) {
    if (saved.size() != 3) return;
    setTitle(saved[0]);
    setPlatform(saved[1]);
    setPicked(saved[2]);
}

}  // namespace cartavo::presentation
