#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cartavo::presentation {

/// Where the image loader gets the bytes of a picture on the network (covers from the image
/// service). The composition root implements it over the app's HTTP client; tests use fakes.
///
/// Contract: `fetch` is only ever given https addresses. It blocks the calling worker thread
/// until the whole body has arrived and honours the current task's cancellation (throws
/// util::Cancelled); any other failure (no network, a refusal, an error status) is a
/// std::exception. Called from several worker threads at once.
class ImageFetcher {
public:
    virtual ~ImageFetcher() = default;
    [[nodiscard]] virtual std::vector<uint8_t> fetch(const std::string& httpsAddress) const = 0;
};

}  // namespace cartavo::presentation
