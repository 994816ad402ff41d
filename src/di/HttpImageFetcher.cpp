#include "di/HttpImageFetcher.h"

#include <stdexcept>

#include "data/network/HttpRequest.h"

namespace cartavo::di {

std::vector<uint8_t> HttpImageFetcher::fetch(const std::string& httpsAddress) const {
    const data::HttpResponse response =
        http_.get().execute(data::HttpRequest::get(httpsAddress).header("Accept", "image/*"));
    if (!response.isSuccess()) {
        throw std::runtime_error("picture not loaded: HTTP " + std::to_string(response.status));
    }
    return {response.body.begin(), response.body.end()};
}

}  // namespace cartavo::di
