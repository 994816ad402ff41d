#include "support/http/FirebaseWire.h"

namespace cartavo::testing::firebase {
namespace {

// Test data holds no quotes or backslashes, so plain concatenation writes valid JSON.
std::string member(std::string_view key, const std::optional<std::string>& value) {
    return value ? "\"" + std::string(key) + "\":\"" + *value + "\"" : std::string();
}

std::string object(std::initializer_list<std::string> members) {
    std::string out = "{";
    for (const std::string& m : members) {
        if (m.empty()) continue;
        if (out.size() > 1) out += ',';
        out += m;
    }
    return out + "}";
}

}  // namespace

std::string keyDocumentPath(std::string_view projectId) {
    return "/v1/projects/" + std::string(projectId)
           + "/databases/(default)/documents/config/apiKeys";
}

CannedAnswer signUpReply(std::optional<std::string> idToken,
                         std::optional<std::string> refreshToken,
                         std::optional<std::string> expiresIn) {
    return CannedAnswer::json(
        200, object({R"("kind":"identitytoolkit#SignupNewUserResponse")",
                     member("idToken", idToken), member("refreshToken", refreshToken),
                     member("expiresIn", expiresIn), R"("localId":"u1")"}));
}

CannedAnswer refreshReply(std::optional<std::string> idToken,
                          std::optional<std::string> refreshToken,
                          std::optional<std::string> expiresIn) {
    return CannedAnswer::json(
        200, object({member("id_token", idToken), member("refresh_token", refreshToken),
                     member("expires_in", expiresIn), R"("token_type":"Bearer")"}));
}

CannedAnswer keyDocument(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body =
        R"({"name":"projects/p/databases/(default)/documents/config/apiKeys","fields":{)";
    bool first = true;
    for (const auto& [name, value] : fields) {
        if (!first) body += ',';
        first = false;
        body += "\"" + name + R"(":{"stringValue":")" + value + "\"}";
    }
    body += R"(},"createTime":"2025-01-01T00:00:00Z"})";
    return CannedAnswer::json(200, body);
}

CannedAnswer errorReply(int status, std::string_view word, std::string_view message) {
    return CannedAnswer::json(status, R"({"error":{"code":)" + std::to_string(status)
                                          + R"(,"status":")" + std::string(word)
                                          + R"(","message":")" + std::string(message) + "\"}}");
}

}  // namespace cartavo::testing::firebase
