#include "support/http/FakeGeminiServer.h"

#include <stdexcept>

#include "util/json/AppJson.h"
#include "util/json/JsonWriter.h"

namespace cartavo::testing {
namespace {

constexpr std::string_view PREFIX = "/v1beta/models/";
constexpr std::string_view SUFFIX = ":generateContent";

// The member of that key; a request without it is not one the client should have sent.
const util::JsonValue& member(const util::JsonValue& value, std::string_view key) {
    const util::JsonValue* found = value.find(key);
    if (found == nullptr)
        throw std::runtime_error("the request has no \"" + std::string(key) + "\"");
    return *found;
}

const util::JsonValue& partOf(const util::JsonValue& body, std::size_t index) {
    return member(member(body, "contents").items().at(0), "parts").items().at(index);
}

}  // namespace

std::string FakeGeminiServer::pathFor(std::string_view model) {
    return std::string(PREFIX) + std::string(model) + std::string(SUFFIX);
}

void FakeGeminiServer::answer(std::string_view model, CannedAnswer answer) {
    http_.answer("POST", pathFor(model), std::move(answer));
}

void FakeGeminiServer::answerInTurn(std::string_view model, std::vector<CannedAnswer> answers) {
    http_.answerInTurn("POST", pathFor(model), std::move(answers));
}

void FakeGeminiServer::neverAnswer(std::string_view model) {
    http_.neverAnswer("POST", pathFor(model));
}

std::vector<RecordedRequest> FakeGeminiServer::requestsFor(std::string_view model) const {
    return http_.requestsTo(pathFor(model));
}

std::vector<std::string> FakeGeminiServer::modelsAsked() const {
    std::vector<std::string> out;
    for (const RecordedRequest& request : http_.requests()) {
        std::string_view path = request.path;
        if (path.starts_with(PREFIX) && path.ends_with(SUFFIX)) {
            path.remove_prefix(PREFIX.size());
            path.remove_suffix(SUFFIX.size());
        }
        out.emplace_back(path);
    }
    return out;
}

CannedAnswer FakeGeminiServer::textAnswer(std::string_view modelAnswer) {
    return partsAnswer({Part{.text = std::string(modelAnswer)}});
}

CannedAnswer FakeGeminiServer::partsAnswer(const std::vector<Part>& parts) {
    std::string body = R"({"candidates":[{"content":{"role":"model","parts":[)";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) body += ',';
        body += '{';
        if (parts[i].text) {
            body += R"("text":)";
            util::JsonWriter::appendString(body, *parts[i].text);
        }
        if (parts[i].thought) body += parts[i].text ? R"(,"thought":true)" : R"("thought":true)";
        body += '}';
    }
    body += R"(]},"finishReason":"STOP","index":0}],"modelVersion":"fake"})";
    return CannedAnswer::json(200, body);
}

CannedAnswer FakeGeminiServer::errorAnswer(int status, std::string_view word,
                                           std::string_view message,
                                           std::optional<std::string_view> retryDelay) {
    std::string body = R"({"error":{"code":)" + std::to_string(status) + R"(,"message":)";
    util::JsonWriter::appendString(body, message);
    body += R"(,"status":)";
    util::JsonWriter::appendString(body, word);
    if (retryDelay) {
        body += R"(,"details":[{"@type":"type.googleapis.com/google.rpc.QuotaFailure"},)"
                R"({"@type":"type.googleapis.com/google.rpc.RetryInfo","retryDelay":)";
        util::JsonWriter::appendString(body, *retryDelay);
        body += "}]";
    }
    body += "}}";
    return CannedAnswer::json(status, body);
}

std::string FakeGeminiServer::promptOf(const RecordedRequest& request) {
    return member(partOf(util::AppJson::parse(request.body), 0), "text").text();
}

std::string FakeGeminiServer::mimeTypeOf(const RecordedRequest& request) {
    return member(member(partOf(util::AppJson::parse(request.body), 1), "inline_data"), "mime_type")
        .text();
}

std::string FakeGeminiServer::imageOf(const RecordedRequest& request) {
    return member(member(partOf(util::AppJson::parse(request.body), 1), "inline_data"), "data")
        .text();
}

}  // namespace cartavo::testing
