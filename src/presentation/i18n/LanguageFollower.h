#pragma once

#include <QObject>
#include <functional>

#include "i18n/Strings.h"

namespace cartavo::presentation {

/// Calls `show` with the active language's bundle now and after every change of language, on
/// `owner`'s thread: at once when the change happens there, through its event loop otherwise;
/// never once `owner` is gone. Keep the subscription as a member of `owner`.
[[nodiscard]] i18n::Strings::Subscription followLanguage(
    QObject& owner, std::function<void(const i18n::AppStrings&)> show);

}  // namespace cartavo::presentation
