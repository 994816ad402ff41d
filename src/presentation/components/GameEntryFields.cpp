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

QVariant GameEntryFields::picked() const {
    return hasPicked_ ? QVariant(picked_) : QVariant::fromValue(nullptr);
}

void GameEntryFields::setPicked(const QVariant& picked) {
    const bool has = picked.isValid() && !picked.isNull();
    const QString text = has ? picked.toString() : QString();
    if (has == hasPicked_ && text == picked_) return;
    hasPicked_ = has;
    picked_ = text;
    Q_EMIT pickedChanged();
}

QVariantList GameEntryFields::saved() const {
    return {title_, platform_, picked()};
}

void GameEntryFields::restore(const QVariantList& saved) {
    if (saved.size() != 3) return;
    const auto textOrEmpty = [](const QVariant& value) {
        return value.isValid() && !value.isNull() ? value.toString() : QString();
    };
    setTitle(textOrEmpty(saved[0]));
    setPlatform(textOrEmpty(saved[1]));
    setPicked(saved[2]);
}

}  // namespace cartavo::presentation
