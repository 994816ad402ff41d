#include "presentation/adaptive/DialogRoom.h"

namespace cartavo::presentation {

bool dialogTitleFits(float containerHeightPx, float keyboardPx, float topInsetPx, float density,
                     float fontScale) noexcept {
    if (keyboardPx == 0) return true;
    const float space = (containerHeightPx - keyboardPx - topInsetPx) / density;
    return space >= DIALOG_FIXED_ROOM + DIALOG_SCALED_ROOM * fontScale;
}

}  // namespace cartavo::presentation
