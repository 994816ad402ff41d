#include "support/http/FakeChatServer.h"

#include <stdexcept>

#include "util/json/AppJson.h"
#include "util/json/JsonWriter.h"

namespace cartavo::testing {
namespace {

const util::JsonValue& member(const util::JsonValue& value, std::string_view key) {
    const util::JsonValue* found = value.find(key);
    if (found == nullptr)
        throw std::runtime_error("the request has no \"" + std::string(key) + "\"");
    return *found;
}

const util::JsonValue& contentPart(const RecordedRequest& request, std::size_t index,
                                   util::JsonValue& document) {
    document = util::AppJson::parse(request.body);
    return member(member(document, "messages").items().at(0), "content").items().at(index);
}

}  // namespace

FakeChatServer::FakeChatServer(std::string basePath) : basePath_(std::move(basePath)) {
    http_.handle("POST", endpointPath(), [this](const RecordedRequest& request) {
        std::string model;
        try {
            model = modelOf(request);
        } catch (const std::exception& e) {
            return CannedAnswer::text(400, std::string("unreadable request: ") + e.what());
        }
        std::lock_guard lock(mutex_);
        const auto script = scripts_.find(model);
        if (script == scripts_.end()) {
            unexpected_.push_back("model " + model);
            return CannedAnswer::json(404, R"({"error":{"code":404,"message":"no such model"}})");
        }
        Script& s = script->second;
        const std::size_t turn = std::min(s.next++, s.answers.size() - 1);
        return s.answers[turn];
    });
}

std::string FakeChatServer::baseUrl(std::string_view host) const {
    return http_.baseUrlFor(host) + basePath_;
}

void FakeChatServer::answerInTurn(std::string model, std::vector<CannedAnswer> answers) {
    if (answers.empty()) throw std::invalid_argument("answerInTurn needs at least one answer");
    std::lock_guard lock(mutex_);
    scripts_[std::move(model)] = Script{std::move(answers), 0};
}

std::vector<RecordedRequest> FakeChatServer::requests() const {
    return http_.requestsTo(endpointPath());
}

std::vector<std::string> FakeChatServer::modelsAsked() const {
    std::vector<std::string> out;
    for (const RecordedRequest& request : requests()) out.push_back(modelOf(request));
    return out;
}

std::vector<std::string> FakeChatServer::unexpected() const {
    std::vector<std::string> out = http_.unexpected();
    std::lock_guard lock(mutex_);
    out.insert(out.end(), unexpected_.begin(), unexpected_.end());
    return out;
}

CannedAnswer FakeChatServer::contentAnswer(std::optional<std::string_view> content) {
    std::string body =
        R"({"id":"gen-1","object":"chat.completion","choices":[{"index":0,"message":{"role":"assistant","content":)";
    if (content) {
        util::JsonWriter::appendString(body, *content);
    } else {
        body += "null";
    }
    body += R"(},"finish_reason":"stop"}],"usage":{"prompt_tokens":1,"completion_tokens":1}})";
    return CannedAnswer::json(200, body);
}

CannedAnswer FakeChatServer::errorAnswer(int status, std::string_view code,
                                         std::string_view message) {
    std::string body = R"({"error":{"code":)" + std::string(code) + R"(,"message":)";
    util::JsonWriter::appendString(body, message);
    body += "}}";
    return CannedAnswer::json(status, body);
}

std::string FakeChatServer::modelOf(const RecordedRequest& request) {
    return member(util::AppJson::parse(request.body), "model").text();
}

std::string FakeChatServer::promptOf(const RecordedRequest& request) {
    util::JsonValue document;
    return member(contentPart(request, 0, document), "text").text();
}

std::string FakeChatServer::imageUrlOf(const RecordedRequest& request) {
    util::JsonValue document;
    return member(member(contentPart(request, 1, document), "image_url"), "url").text();
}

}  // namespace cartavo::testing
