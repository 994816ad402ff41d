#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace cartavo::presentation {

/// A destination of the navigator: eight pages without state of their own and the price page of
/// one stored scan. Equal when they are the same member (for the price page: of the same scan).
class Screen {
public:
    struct Scanner {
        bool operator==(const Scanner&) const = default;
    };
    struct LookUp {
        bool operator==(const LookUp&) const = default;
    };
    struct Own {
        bool operator==(const Own&) const = default;
    };
    struct RecentScans {
        bool operator==(const RecentScans&) const = default;
    };
    struct Settings {
        bool operator==(const Settings&) const = default;
    };
    struct Apps {
        bool operator==(const Apps&) const = default;
    };
    struct About {
        bool operator==(const About&) const = default;
    };
    struct LotSummary {
        bool operator==(const LotSummary&) const = default;
    };
    /// The price page of the scan stored under `scannedGameId`.
    struct ScannedGameDetail {
        int64_t scannedGameId = 0;
        bool operator==(const ScannedGameDetail&) const = default;
    };

    using Value = std::variant<Scanner, LookUp, Own, RecentScans, Settings, Apps, About, LotSummary,
                               ScannedGameDetail>;

    template <class Member>
    requires std::constructible_from<Value, Member>
    // NOLINTNEXTLINE(google-explicit-constructor): a member is a Screen, as in `goTo(Settings{})`.
    Screen(Member member) : value_(member) {}

    [[nodiscard]] const Value& value() const noexcept { return value_; }
    template <class Member>
    [[nodiscard]] bool is() const noexcept {
        return std::holds_alternative<Member>(value_);
    }
    template <class Member>
    [[nodiscard]] const Member* as() const noexcept {
        return std::get_if<Member>(&value_);
    }

    /// The member's name: "Settings", "ScannedGameDetail".
    [[nodiscard]] std::string_view kind() const noexcept;
    /// Shown over the tabs, on the overlay: settings, apps, about, the lot summary, a price page.
    [[nodiscard]] bool isModal() const noexcept;
    /// Lists games whose price page can stand beside it: search, own, recent scans, lot summary.
    [[nodiscard]] bool listsGames() const noexcept;
    /// A 32-bit hash: the price page's is its id with the high word folded onto the low one; each
    /// other member has a fixed one of its own.
    [[nodiscard]] int32_t hash() const noexcept;

    bool operator==(const Screen&) const = default;

private:
    Value value_;
};

/// "Settings"; "ScannedGameDetail(scannedGameId=42)".
[[nodiscard]] std::string toString(const Screen& screen);

/// The screen whose text form `text` is; none for any other text.
[[nodiscard]] std::optional<Screen> screenFromString(std::string_view text);

}  // namespace cartavo::presentation

template <>
struct std::hash<cartavo::presentation::Screen> {
    size_t operator()(const cartavo::presentation::Screen& screen) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(screen.hash()));
    }
};
