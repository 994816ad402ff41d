#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "i18n/scan/ScanStrings.h"

namespace cartavo::presentation {

/// The scanner's states: what the viewfinder, its overlays and the outcome effect show.
namespace scanner {

/// The viewfinder is ready for a photo.
struct Idle {
    bool operator==(const Idle&) const = default;
};
/// The shutter was pressed and the camera is taking the photo.
struct Capturing {
    bool operator==(const Capturing&) const = default;
};
/// A photo is being identified (also while a library photo loads).
struct Identifying {
    bool operator==(const Identifying&) const = default;
};
/// The scan was stored; its price page should open.
struct Saved {
    int64_t scannedGameId = 0;
    bool operator==(const Saved&) const = default;
};
/// No game was recognised; the photo is held for typing the title in.
struct NotFound {
    bool operator==(const NotFound&) const = default;
};
/// Something failed; the text is the app's own, for the user.
struct Error {
    std::string message;
    bool operator==(const Error&) const = default;
};

}  // namespace scanner

using ScannerUiState = std::variant<scanner::Idle, scanner::Capturing, scanner::Identifying,
                                    scanner::Saved, scanner::NotFound, scanner::Error>;

/// "Idle", "Capturing", "Identifying", "Saved(scannedGameId=7)", "NotFound",
/// "Error(message=...)".
[[nodiscard]] std::string toString(const ScannerUiState& state);

/// The state's name alone ("Saved", "Error"), for QML.
[[nodiscard]] const char* kindOf(const ScannerUiState& state) noexcept;

/// The progress text of a state: capturing, identifying or opening the details; none for
/// Idle, NotFound and Error.
[[nodiscard]] std::optional<std::string> scanStatusText(const ScannerUiState& state,
                                                        const i18n::ScanStrings& strings);

/// The price of the last game added to a running lot.
namespace lotprice {

/// Just added, being priced.
struct Finding {
    bool operator==(const Finding&) const = default;
};
/// A price in minor units of `currency`.
struct Found {
    int64_t cents = 0;
    std::string currency;
    bool operator==(const Found&) const = default;
};
/// Pricing finished without a price.
struct None {
    bool operator==(const None&) const = default;
};
/// The scan waits for a price.
struct Waiting {
    bool operator==(const Waiting&) const = default;
};

}  // namespace lotprice

using LotScanPrice =
    std::variant<lotprice::Finding, lotprice::Found, lotprice::None, lotprice::Waiting>;

/// "Finding", "Found(cents=1999, currency=USD)", "None", "Waiting".
[[nodiscard]] std::string toString(const LotScanPrice& price);

/// The last game added to the running lot, as the lot widgets show it.
struct LotScan {
    int64_t scannedGameId = 0;
    std::string title;
    LotScanPrice price;

    bool operator==(const LotScan&) const = default;
};

/// "LotScan(scannedGameId=7, title=Tetris, price=Finding)".
[[nodiscard]] std::string toString(const LotScan& scan);

}  // namespace cartavo::presentation
