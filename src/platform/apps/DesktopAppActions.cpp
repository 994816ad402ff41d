#include "platform/apps/DesktopAppActions.h"

#include <QDesktopServices>
#include <QString>
#include <charconv>
#include <utility>

namespace cartavo::platform {

DesktopAppActions::DesktopAppActions(std::optional<int32_t> buildCode, LinkOpener opener)
    : buildCode_(buildCode), opener_(std::move(opener)) {
    if (!opener_) opener_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

std::optional<int32_t> DesktopAppActions::parseBuildCode(std::string_view text) noexcept {
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // from_chars takes a minus but no plus, and nothing but digits after the sign.
    if (text.starts_with('-') && (text.size() == 1 || text[1] == '-')) return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<domain::AppRelease> DesktopAppActions::updatedBy() const {
    if (!buildCode_) return std::nullopt;
    return domain::AppRelease::IOS;
}

bool DesktopAppActions::openLink(std::string_view url) {
    const QUrl link(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
                    QUrl::StrictMode);
    if (!link.isValid() || link.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0 || link.host().isEmpty()) {
        return false;
    }
    return opener_(link);
}

}  // namespace cartavo::platform
