#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/http/FakeHttpServer.h"

namespace cartavo::testing {

/// A loopback stand-in for the Gemini API's generate-content operation, speaking its wire
/// format: one route per model ("/v1beta/models/<model>:generateContent"), answers built from
/// model answer texts or error bodies, and readers of what a request carried. A model nobody set
/// up is answered 404 and listed in unexpected().
///
/// Thread contract: as FakeHttpServer's; set up the models before the client asks them, or
/// between calls.
class FakeGeminiServer {
public:
    /// One part of a candidate's content.
    struct Part {
        std::optional<std::string> text;
        bool thought = false;
    };

    /// "http://127.0.0.1:<port>", the base address a Gemini client is given.
    [[nodiscard]] std::string baseUrl() const { return http_.baseUrl(); }
    [[nodiscard]] FakeHttpServer& http() noexcept { return http_; }
    [[nodiscard]] const FakeHttpServer& http() const noexcept { return http_; }
    [[nodiscard]] static std::string pathFor(std::string_view model);

    void answer(std::string_view model, CannedAnswer answer);
    /// The answers one after the other, the last one repeating.
    void answerInTurn(std::string_view model, std::vector<CannedAnswer> answers);
    /// Reads the request and never answers, until the server ends.
    void neverAnswer(std::string_view model);

    /// The requests to one model, in order.
    [[nodiscard]] std::vector<RecordedRequest> requestsFor(std::string_view model) const;
    /// The model of every request, in the order they came.
    [[nodiscard]] std::vector<std::string> modelsAsked() const;
    [[nodiscard]] std::vector<std::string> unexpected() const { return http_.unexpected(); }

    /// 200 with one candidate whose content is one text part holding `modelAnswer`.
    [[nodiscard]] static CannedAnswer textAnswer(std::string_view modelAnswer);
    /// 200 with one candidate with these parts.
    [[nodiscard]] static CannedAnswer partsAnswer(const std::vector<Part>& parts);
    /// {"error": {"code", "message", "status"}}, with a RetryInfo detail when `retryDelay` is
    /// given.
    [[nodiscard]] static CannedAnswer errorAnswer(
        int status, std::string_view word, std::string_view message,
        std::optional<std::string_view> retryDelay = std::nullopt);

    /// The prompt text, the MIME type and the Base64 data a request sent (its parts in order).
    [[nodiscard]] static std::string promptOf(const RecordedRequest& request);
    [[nodiscard]] static std::string mimeTypeOf(const RecordedRequest& request);
    [[nodiscard]] static std::string imageOf(const RecordedRequest& request);

private:
    FakeHttpServer http_;
};

}  // namespace cartavo::testing
