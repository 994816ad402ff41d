#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/http/FakeHttpServer.h"

namespace cartavo::testing::firebase {

// The backend's wire formats, for fake servers that stand in for its account, secure-token and
// document services (all three may share one FakeHttpServer: their paths differ).

inline constexpr std::string_view SIGN_UP_PATH = "/v1/accounts:signUp";
inline constexpr std::string_view TOKEN_PATH = "/v1/token";
/// The path of the key document "config/apiKeys" of a project.
[[nodiscard]] std::string keyDocumentPath(std::string_view projectId);

/// A sign-up answer: {"idToken", "refreshToken", "expiresIn"}, each left out when none.
[[nodiscard]] CannedAnswer signUpReply(std::optional<std::string> idToken,
                                       std::optional<std::string> refreshToken,
                                       std::optional<std::string> expiresIn = "3600");
/// A refresh answer: {"id_token", "refresh_token", "expires_in"}.
[[nodiscard]] CannedAnswer refreshReply(std::optional<std::string> idToken,
                                        std::optional<std::string> refreshToken,
                                        std::optional<std::string> expiresIn = "3600");
/// The key document with these fields, each as {"stringValue": value}.
[[nodiscard]] CannedAnswer keyDocument(
    const std::vector<std::pair<std::string, std::string>>& fields);
/// {"error": {"code": status, "status": word, "message": message}}.
[[nodiscard]] CannedAnswer errorReply(int status, std::string_view word, std::string_view message);

}  // namespace cartavo::testing::firebase
