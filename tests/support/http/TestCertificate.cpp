#include "support/http/TestCertificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace cartavo::testing {
namespace {

void require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    require(extension != nullptr, "extension");
    const int added = X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
    require(added == 1, "adding an extension");
}

}  // namespace

TestCertificate::TestCertificate() {
    key_.reset(EVP_EC_gen("P-256"));
    require(key_ != nullptr, "key");
    certificate_.reset(X509_new());
    X509* x = certificate_.get();
    require(x != nullptr, "certificate");
    require(X509_set_version(x, 2) == 1, "version");
    require(ASN1_INTEGER_set(X509_get_serialNumber(x), 1) == 1, "serial");
    require(X509_gmtime_adj(X509_getm_notBefore(x), -3600) != nullptr, "start");
    require(X509_gmtime_adj(X509_getm_notAfter(x), 24L * 3600) != nullptr, "end");
    require(X509_set_pubkey(x, key_.get()) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(x);
    require(
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0)
            == 1,
        "name");
    require(X509_set_issuer_name(x, name) == 1, "issuer");
    addExtension(x, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(x, NID_subject_alt_name, "DNS:localhost");
    require(X509_sign(x, key_.get(), EVP_sha256()) > 0, "signature");

    caFile_ = folder_.path() / "ca.pem";
    FILE* file = std::fopen(caFile_.c_str(), "w");
    require(file != nullptr, "PEM file");
    const int written = PEM_write_X509(file, x);
    std::fclose(file);
    require(written == 1, "writing the PEM file");
}

}  // namespace cartavo::testing
