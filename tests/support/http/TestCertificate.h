#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>

#include "support/TempFolder.h"

namespace cartavo::testing {

/// A self-signed certificate for the name localhost (and not for the address 127.0.0.1), made
/// afresh with a new key (no key material lives in the repository), and its PEM file in a private
/// temporary folder that goes with the object. Serves a FakeHttpServer over https; a client that
/// trusts caFile() accepts it, one that trusts only the system's authorities must refuse it.
class TestCertificate {
public:
    TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    [[nodiscard]] X509* certificate() const noexcept { return certificate_.get(); }
    [[nodiscard]] EVP_PKEY* key() const noexcept { return key_.get(); }
    /// The certificate as a PEM file, to trust it as an authority.
    [[nodiscard]] const std::filesystem::path& caFile() const noexcept { return caFile_; }

private:
    struct FreeCertificate {
        void operator()(X509* x) const noexcept { X509_free(x); }
    };
    struct FreeKey {
        void operator()(EVP_PKEY* k) const noexcept { EVP_PKEY_free(k); }
    };
    std::unique_ptr<EVP_PKEY, FreeKey> key_;
    std::unique_ptr<X509, FreeCertificate> certificate_;
    TempFolder folder_;
    std::filesystem::path caFile_;
};

}  // namespace cartavo::testing
