#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/http/FakeHttpServer.h"

namespace cartavo::testing {

/// A loopback stand-in for an OpenAI-style chat-completions service such as OpenRouter, speaking
/// its wire format: one endpoint ("<base path>/chat/completions") whose answers are set up per
/// model, the model being read from each request's body, and readers of what a request carried.
/// A request for a model nobody set up is answered 404 and listed in unexpected().
///
/// Thread contract: as FakeHttpServer's.
class FakeChatServer {
public:
    /// The path under which the service lives, as OpenRouter's "/api/v1".
    explicit FakeChatServer(std::string basePath = "/api/v1");

    /// "http://127.0.0.1:<port>/api/v1", the base address a client is given; `host` names the
    /// loopback host otherwise ("localhost").
    [[nodiscard]] std::string baseUrl(std::string_view host = "127.0.0.1") const;
    [[nodiscard]] std::string endpointPath() const { return basePath_ + "/chat/completions"; }
    [[nodiscard]] FakeHttpServer& http() noexcept { return http_; }
    [[nodiscard]] const FakeHttpServer& http() const noexcept { return http_; }

    /// The answers for one model one after the other, the last one repeating.
    void answerInTurn(std::string model, std::vector<CannedAnswer> answers);
    void answer(std::string model, CannedAnswer answer) {
        answerInTurn(std::move(model), {std::move(answer)});
    }

    [[nodiscard]] std::vector<RecordedRequest> requests() const;
    /// The model of every request, in the order they came.
    [[nodiscard]] std::vector<std::string> modelsAsked() const;
    [[nodiscard]] std::vector<std::string> unexpected() const;

    /// 200 with one choice whose message content is `content` (none writes "content": null).
    [[nodiscard]] static CannedAnswer contentAnswer(std::optional<std::string_view> content);
    /// An error body {"error": {"code", "message"}} with that HTTP status; `code` is written as
    /// it stands (a number, or a quoted text).
    [[nodiscard]] static CannedAnswer errorAnswer(int status, std::string_view code,
                                                  std::string_view message);

    /// The model, the prompt text and the image address ("data:...") a request sent.
    [[nodiscard]] static std::string modelOf(const RecordedRequest& request);
    [[nodiscard]] static std::string promptOf(const RecordedRequest& request);
    [[nodiscard]] static std::string imageUrlOf(const RecordedRequest& request);

private:
    struct Script {
        std::vector<CannedAnswer> answers;
        std::size_t next = 0;
    };

    const std::string basePath_;
    FakeHttpServer http_;
    mutable std::mutex mutex_;
    std::map<std::string, Script, std::less<>> scripts_;
    std::vector<std::string> unexpected_;
};

}  // namespace cartavo::testing
