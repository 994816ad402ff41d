#include "presentation/i18n/Texts.h"

#include "presentation/i18n/LanguageFollower.h"

namespace cartavo::presentation {
namespace {

// All of an area's texts in one insert: the map rebuilds its property table once per insert,
// which for hundreds of single inserts cost the first frame several milliseconds.
template <class Area, std::size_t N>
void fill(QQmlPropertyMap& map, const Area& area,
          const std::array<i18n::TextMember<Area>, N>& members) {
    QVariantHash texts;
    texts.reserve(static_cast<qsizetype>(N));
    for (const auto& member : members) {
        const std::string_view text = (area.*member.read)();
        texts.insert(
            QString::fromUtf8(member.name.data(), static_cast<qsizetype>(member.name.size())),
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    map.insert(texts);
}

}  // namespace

Texts::Texts(QObject* parent)
    : QObject(parent),
      common_(new QQmlPropertyMap(this)),
      scan_(new QQmlPropertyMap(this)),
      price_(new QQmlPropertyMap(this)),
      own_(new QQmlPropertyMap(this)),
      components_(new QQmlPropertyMap(this)),
      screens_(new QQmlPropertyMap(this)),
      messages_(new QQmlPropertyMap(this)) {
    subscription_ = followLanguage(*this, [this](const i18n::AppStrings& next) { show(next); });
}

QString Texts::language() const {
    if (shown_ == nullptr) return {};
    const std::string_view code = domain::properties(shown_->language()).code.value_or("");
    return QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
}

void Texts::show(const i18n::AppStrings& strings) {
    if (shown_ == &strings) return;
    shown_ = &strings;
    fill(*common_, strings.common(), i18n::COMMON_TEXTS);
    fill(*scan_, strings.scan(), i18n::SCAN_TEXTS);
    fill(*price_, strings.price(), i18n::PRICE_TEXTS);
    fill(*own_, strings.own(), i18n::OWN_TEXTS);
    fill(*components_, strings.components(), i18n::COMPONENT_TEXTS);
    fill(*screens_, strings.screens(), i18n::SCREEN_TEXTS);
    fill(*messages_, strings.messages(), i18n::MESSAGE_TEXTS);
    Q_EMIT languageChanged();
}

}  // namespace cartavo::presentation
