#pragma once

#include <cstdint>
#include <vector>

#include "domain/model/RecognitionHints.h"
#include "domain/model/RecognitionResult.h"

namespace cartavo::domain {

/// Identifies the game in a photo (several implementations wrap one another). recognize blocks
/// while the chain works, may be called from any thread but the UI thread, changes nothing
/// stored, and throws util::Cancelled when the calling task is cancelled. A chain that gives no
/// answer says so as Failed with its message; a fault outside it (the photo cannot be decoded,
/// say) may end the call with a std::exception.
class GameRecognitionRepository {
public:
    virtual ~GameRecognitionRepository() = default;

    /// Identifies the game in the photo's bytes using the hints: Identified, NotFound or Failed.
    [[nodiscard]] virtual RecognitionResult recognize(const std::vector<uint8_t>& image,
                                                      const RecognitionHints& hints) = 0;
};

}  // namespace cartavo::domain
