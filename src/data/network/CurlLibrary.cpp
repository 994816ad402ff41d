#include "data/network/CurlLibrary.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "data/network/HttpException.h"
#include "util/SharedLibrary.h"

namespace cartavo::data::detail {
namespace {

// Each function by its own name and with the type of its declaration, so a name and a type can
// never be paired wrongly.
#define CARTAVO_CURL_FUNCTION(name) library.function<decltype(name)>(#name)

CurlFunctions findFunctions(const util::SharedLibrary& library) {
    return CurlFunctions{
        .globalInit = CARTAVO_CURL_FUNCTION(curl_global_init),
        .easyStrerror = CARTAVO_CURL_FUNCTION(curl_easy_strerror),
        .easyInit = CARTAVO_CURL_FUNCTION(curl_easy_init),
        .easyCleanup = CARTAVO_CURL_FUNCTION(curl_easy_cleanup),
        .easySetopt = CARTAVO_CURL_FUNCTION(curl_easy_setopt),
        .easyGetinfo = CARTAVO_CURL_FUNCTION(curl_easy_getinfo),
        .slistAppend = CARTAVO_CURL_FUNCTION(curl_slist_append),
        .slistFreeAll = CARTAVO_CURL_FUNCTION(curl_slist_free_all),
        .shareInit = CARTAVO_CURL_FUNCTION(curl_share_init),
        .shareSetopt = CARTAVO_CURL_FUNCTION(curl_share_setopt),
        .shareCleanup = CARTAVO_CURL_FUNCTION(curl_share_cleanup),
        .multiInit = CARTAVO_CURL_FUNCTION(curl_multi_init),
        .multiCleanup = CARTAVO_CURL_FUNCTION(curl_multi_cleanup),
        .multiAddHandle = CARTAVO_CURL_FUNCTION(curl_multi_add_handle),
        .multiRemoveHandle = CARTAVO_CURL_FUNCTION(curl_multi_remove_handle),
        .multiPerform = CARTAVO_CURL_FUNCTION(curl_multi_perform),
        .multiInfoRead = CARTAVO_CURL_FUNCTION(curl_multi_info_read),
        .multiPoll = CARTAVO_CURL_FUNCTION(curl_multi_poll),
        .multiWakeup = CARTAVO_CURL_FUNCTION(curl_multi_wakeup),
        .multiStrerror = CARTAVO_CURL_FUNCTION(curl_multi_strerror),
    };
}

#undef CARTAVO_CURL_FUNCTION

// What loading one file came to: its functions, or why there are none.
struct Outcome {
    std::unique_ptr<const CurlFunctions> functions;
    std::string failure;
};

Outcome load(const std::string& file) {
    Outcome outcome;
    try {
        auto functions =
            std::make_unique<CurlFunctions>(findFunctions(util::SharedLibrary::open(file)));
        // Once per process, before the first handle; never undone, since handles may live until
        // exit.
        const CURLcode started = functions->globalInit(CURL_GLOBAL_DEFAULT);
        if (started != CURLE_OK) {
            outcome.failure =
                std::string("libcurl did not start: ") + functions->easyStrerror(started);
            return outcome;
        }
        outcome.functions = std::move(functions);
    } catch (const util::SharedLibraryError& failure) {
        outcome.failure = std::string("the HTTP client has no libcurl: ") + failure.what();
    }
    return outcome;
}

}  // namespace

const CurlFunctions& loadCurl(const std::string& file) {
    static std::mutex mutex;
    // Never destroyed: a client may still use the functions while static objects are destroyed.
    static auto* const loaded = new std::map<std::string, Outcome, std::less<>>();
    const std::lock_guard guard(mutex);
    auto found = loaded->find(file);
    if (found == loaded->end()) found = loaded->emplace(file, load(file)).first;
    const Outcome& outcome = found->second;
    if (!outcome.functions) throw HttpException(HttpFailure::OTHER, outcome.failure);
    return *outcome.functions;
}

}  // namespace cartavo::data::detail
