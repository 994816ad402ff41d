#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "domain/model/Enums.h"

namespace cartavo::data {

/// Why an exchange did not complete. Entry names stand for the failure's kind in texts that name
/// it ("Couldn't reach Firebase (CONNECTION_REFUSED)").
enum class HttpFailure : uint8_t {
    /// No connection (name look-up, TCP and TLS handshake included) within the connect limit.
    CONNECT_TIMEOUT,
    /// The whole exchange took longer than the request limit.
    REQUEST_TIMEOUT,
    /// No byte moved in either direction for longer than the socket limit.
    SOCKET_TIMEOUT,
    /// The host name does not resolve.
    HOST_NOT_FOUND,
    /// The host refused the connection, or no route leads to it.
    CONNECTION_REFUSED,
    /// The TLS handshake failed or the peer's certificate was not trusted.
    TLS,
    /// The connection broke or the server closed it before the answer was complete.
    CONNECTION_LOST,
    /// The address is not an http or https URL the client can use.
    BAD_URL,
    /// Any other failure of the transfer.
    OTHER,
};

}  // namespace cartavo::data

template <>
struct cartavo::domain::EnumTraits<cartavo::data::HttpFailure> {
    static constexpr std::array<std::string_view, 9> names{"CONNECT_TIMEOUT",
                                                           "REQUEST_TIMEOUT",
                                                           "SOCKET_TIMEOUT",
                                                           "HOST_NOT_FOUND",
                                                           "CONNECTION_REFUSED",
                                                           "TLS",
                                                           "CONNECTION_LOST",
                                                           "BAD_URL",
                                                           "OTHER"};
};

namespace cartavo::data {

/// An exchange that did not complete: a transport failure or one of the three time-outs. HTTP
/// error statuses are never this: they come back as answers.
class HttpException : public std::runtime_error {
public:
    HttpException(HttpFailure failure, const std::string& message)
        : std::runtime_error(message), failure_(failure) {}

    [[nodiscard]] HttpFailure failure() const noexcept { return failure_; }
    /// One of the connect, request and socket time-outs.
    [[nodiscard]] bool isTimeout() const noexcept {
        return failure_ == HttpFailure::CONNECT_TIMEOUT || failure_ == HttpFailure::REQUEST_TIMEOUT
               || failure_ == HttpFailure::SOCKET_TIMEOUT;
    }

private:
    HttpFailure failure_;
};

/// An answer body longer than the client's limit: the transfer was cut off there, and nothing of
/// the body is kept.
class HttpBodyTooLargeException : public std::runtime_error {
public:
    explicit HttpBodyTooLargeException(std::size_t limitBytes)
        : std::runtime_error("answer body larger than " + std::to_string(limitBytes) + " bytes"),
          limitBytes_(limitBytes) {}

    [[nodiscard]] std::size_t limitBytes() const noexcept { return limitBytes_; }

private:
    std::size_t limitBytes_;
};

}  // namespace cartavo::data
