/*
 * Runs a local HTTPS server on a freshly made self-signed certificate and expects the REST client
 * to report a certificate error. The route itself would answer with valid JSON, which leaves the
 * certificate as the reason to refuse. Callbacks record the outcome in locals while the test pumps
 * the world until one has run.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "facilities/rest/rest_client.hpp"
#include "loopback.hpp"

using namespace facilities;

namespace {

struct Empty {
    void fields(engine::Fields&) {}
};

/// A certificate for 127.0.0.1 signed by itself: what an impostor on the network would offer.
struct SelfSigned {
    SelfSigned() {
        key = EVP_RSA_gen(2048);
        cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from now for 3600 seconds, so expiry is not the cause of the refusal.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equals subject; the signature covers these fields, so signing comes last.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

}  // namespace

TEST(RestTls, AServerWhoseCertificateDoesNotCheckOutIsRefused) {
    // Declared before the server, so destroyed after it.
    SelfSigned id;
    loopback::World world;
    loopback::Server server(
        [](httplib::Server& s, loopback::Server&) {
            s.Get("/.json", [](const httplib::Request&, httplib::Response& r) {
                r.set_content("{}", "application/json");
            });
        },
        std::make_unique<httplib::SSLServer>(id.cert, id.key));
    auto& client = rest::RestClient::install(*world.runtime);
    std::optional<rest::Error> error;
    bool served = false;
    client.getJson<Empty>(server.url("/.json", "https"), nullptr)
        .then([&](Empty&) { served = true; })
        .fail([&](const rest::Error& e) { error = e; });
    ASSERT_TRUE(world.pump([&] { return served || error; }));
    // Being served also ends the pump, so this tells refusal from success.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, rest::ErrorKind::Certificate) << error->message;
}
