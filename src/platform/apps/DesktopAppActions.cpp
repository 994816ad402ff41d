#include "platform/apps/DesktopAppActions.h"

#include <QDesktopServices>
#include <QString>
#include <cstdint>
#include <utility>

namespace cartavo::platform {

DesktopAppActions::DesktopAppActions(std::optional<int32_t> buildCode, LinkOpener opener)
    : buildCode_(buildCode), opener_(std::move(opener)) {
    if (!opener_)
        opener_ = [](const QUrl& url) {
            return QDesktopServices::openUrl(url);
        };
}

std::optional<int32_t> DesktopAppActions::parseBuildCode(std::string_view text) noexcept {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<domain::AppRelease> DesktopAppActions::updatedBy() const {
    if (!buildCode_) return std::nullopt;
    return domain::AppRelease::IOS;
}

bool DesktopAppActions::openLink(std::string_view url) {
    const QUrl link(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
                    QUrl::StrictMode);
    if (!link.isValid() || link.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0
        || link.host().isEmpty()) {
        return false;
    }
    return opener_(link);
}

}  // namespace cartavo::platform
