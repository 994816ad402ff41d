#pragma once

#include <array>
#include <string>
#include <string_view>

#include "domain/model/AppLanguage.h"
#include "domain/model/ItemCondition.h"
#include "i18n/TextMember.h"

namespace cartavo::i18n {

/// The words many screens share: buttons, menu entries, dialog actions, the short condition
/// labels and the words of the language setting. One process-wide object per language; fixed
/// texts view constants that live as long as the process. Safe to read from any thread.
class CommonStrings {
public:
    virtual ~CommonStrings() = default;
    CommonStrings(const CommonStrings&) = delete;
    CommonStrings& operator=(const CommonStrings&) = delete;

    [[nodiscard]] virtual std::string_view cancel() const noexcept = 0;
    [[nodiscard]] virtual std::string_view ok() const noexcept = 0;
    [[nodiscard]] virtual std::string_view retry() const noexcept = 0;
    [[nodiscard]] virtual std::string_view delete_() const noexcept = 0;
    [[nodiscard]] virtual std::string_view remove() const noexcept = 0;
    [[nodiscard]] virtual std::string_view save() const noexcept = 0;
    [[nodiscard]] virtual std::string_view edit() const noexcept = 0;
    [[nodiscard]] virtual std::string_view close() const noexcept = 0;
    /// The action that empties a text field.
    [[nodiscard]] virtual std::string_view clearText() const noexcept = 0;
    [[nodiscard]] virtual std::string_view share() const noexcept = 0;
    [[nodiscard]] virtual std::string_view back() const noexcept = 0;
    [[nodiscard]] virtual std::string_view done() const noexcept = 0;
    [[nodiscard]] virtual std::string_view later() const noexcept = 0;
    [[nodiscard]] virtual std::string_view open() const noexcept = 0;
    [[nodiscard]] virtual std::string_view install() const noexcept = 0;
    [[nodiscard]] virtual std::string_view update() const noexcept = 0;
    [[nodiscard]] virtual std::string_view copy() const noexcept = 0;
    [[nodiscard]] virtual std::string_view settings() const noexcept = 0;
    [[nodiscard]] virtual std::string_view about() const noexcept = 0;
    [[nodiscard]] virtual std::string_view apps() const noexcept = 0;
    [[nodiscard]] virtual std::string_view export_() const noexcept = 0;
    [[nodiscard]] virtual std::string_view more() const noexcept = 0;
    /// The short label of a condition chip ("Loose", "CIB", "New" in English).
    [[nodiscard]] virtual std::string conditionLabel(domain::ItemCondition condition) const = 0;
    /// The title of the language setting.
    [[nodiscard]] virtual std::string_view language() const noexcept = 0;
    /// The name of the language choice that follows the device.
    [[nodiscard]] virtual std::string_view systemDefault() const noexcept = 0;
    /// The name of one language choice: `systemDefault` for SYSTEM, otherwise the language's name
    /// in that language itself ("Français" in every object).
    [[nodiscard]] std::string languageName(domain::AppLanguage language) const;

protected:
    CommonStrings() = default;
};

/// The five process-wide objects (EnglishCommonStrings ... SpanishCommonStrings), each created on
/// first use; initialisation is thread-safe.
[[nodiscard]] const CommonStrings& englishCommonStrings();
[[nodiscard]] const CommonStrings& germanCommonStrings();
[[nodiscard]] const CommonStrings& frenchCommonStrings();
[[nodiscard]] const CommonStrings& italianCommonStrings();
[[nodiscard]] const CommonStrings& spanishCommonStrings();

/// Every fixed text of the area, in declaration order.
inline constexpr std::array<TextMember<CommonStrings>, 24> COMMON_TEXTS{{
    {"cancel", &CommonStrings::cancel},       {"ok", &CommonStrings::ok},
    {"retry", &CommonStrings::retry},         {"delete", &CommonStrings::delete_},
    {"remove", &CommonStrings::remove},       {"save", &CommonStrings::save},
    {"edit", &CommonStrings::edit},           {"close", &CommonStrings::close},
    {"clearText", &CommonStrings::clearText}, {"share", &CommonStrings::share},
    {"back", &CommonStrings::back},           {"done", &CommonStrings::done},
    {"later", &CommonStrings::later},         {"open", &CommonStrings::open},
    {"install", &CommonStrings::install},     {"update", &CommonStrings::update},
    {"copy", &CommonStrings::copy},           {"settings", &CommonStrings::settings},
    {"about", &CommonStrings::about},         {"apps", &CommonStrings::apps},
    {"export", &CommonStrings::export_},      {"more", &CommonStrings::more},
    {"language", &CommonStrings::language},   {"systemDefault", &CommonStrings::systemDefault},
}};

}  // namespace cartavo::i18n
