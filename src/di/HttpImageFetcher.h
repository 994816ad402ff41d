#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/network/HttpClient.h"
#include "di/Single.h"
#include "presentation/components/ImageFetcher.h"

namespace cartavo::di {

/// The image loader's pictures from the network, over the app's one HTTP client, which is asked
/// for on the first picture (so that start-up builds no client for it). An answer other than 2xx
/// is a failure. Threads, blocking and cancellation: those of ImageFetcher and HttpClient.
class HttpImageFetcher final : public presentation::ImageFetcher {
public:
    /// `http` must outlive the fetcher.
    explicit HttpImageFetcher(Single<data::HttpClient>& http) : http_(http) {}

    [[nodiscard]] std::vector<uint8_t> fetch(const std::string& httpsAddress) const override;

private:
    Single<data::HttpClient>& http_;
};

}  // namespace cartavo::di
