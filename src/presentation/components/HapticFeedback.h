#pragma once

#include <cstdint>

namespace cartavo::presentation {

/// The moments at which the device gives a haptic tap.
enum class Haptic : uint8_t {
    /// A game was identified.
    Recognised,
    /// A scan found no game.
    NotRecognised,
    /// A price arrived for the game shown.
    Priced,
};

/// The kinds of haptic feedback a device can play.
enum class FeedbackKind : uint8_t { ContextClick, Reject, Confirm };

/// The feedback each event plays: Recognised a context click, NotRecognised a rejection, Priced
/// a confirmation.
[[nodiscard]] constexpr FeedbackKind feedbackFor(Haptic event) noexcept {
    switch (event) {
        case Haptic::Recognised: return FeedbackKind::ContextClick;
        case Haptic::NotRecognised: return FeedbackKind::Reject;
        case Haptic::Priced: break;
    }
    return FeedbackKind::Confirm;
}

/// The device's haptic engine. Desktop machines have none, so the desktop composition root gives
/// the components no HapticFeedback at all and events play nothing; a phone host implements it.
/// Called on the GUI thread; returns at once; never fails.
class HapticFeedback {
public:
    virtual ~HapticFeedback() = default;
    virtual void perform(FeedbackKind kind) = 0;
};

}  // namespace cartavo::presentation
