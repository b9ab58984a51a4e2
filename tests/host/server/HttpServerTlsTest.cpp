#include <gmock/gmock.h>
#include <gnutls/gnutls.h>

#include <array>
#include <stdexcept>

#include "host/server/HttpTestServer.h"

namespace cmpihost::server {
namespace {

using namespace fixture;

// Made for these tests, for "localhost".
constexpr const char* tlsTestCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBmzCCAUGgAwIBAgIUaFhQvtpMErQA4lWWpeuoKNBXTUIwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJbG9jYWxob3N0MCAXDTI2MTEyMjAzMTgyOVoYDzIxMjYxMDI5
MDMxODI5WjAUMRIwEAYDVQQDDAlsb2NhbGhvc3QwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAARVTJaWg7iMsEAVDpwWfilBvqYCQTCikzjhxVGjG7s3XBkpHEekWmoR
WH4gbJhs7tmdhB1wd4MY1ZebaLDgUdnlo28wbTAdBgNVHQ4EFgQU3FOTo6GO6dnp
76y0ihLcf57ZQKcwHwYDVR0jBBgwFoAU3FOTo6GO6dnp76y0ihLcf57ZQKcwDwYD
VR0TAQH/BAUwAwEB/zAaBgNVHREEEzARgglsb2NhbGhvc3SHBH8AAAEwCgYIKoZI
zj0EAwIDSAAwRQIhAKi/99ykl20fCJw6PAi7ztdd2NUdEUhpyMbPNx3lR549AiA+
0EgGFl8ZItNx4pxQmP6AIfM+jQSPR1ii5Y4l/ZVJ2Q==
-----END CERTIFICATE-----
)";
constexpr const char* tlsTestKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgPzKReuoX7FJdujGf
2XRc5tJQUUQ/p8WnQ3yTTv0VeNahRANCAARVTJaWg7iMsEAVDpwWfilBvqYCQTCi
kzjhxVGjG7s3XBkpHEekWmoRWH4gbJhs7tmdhB1wd4MY1ZebaLDgUdnl
-----END PRIVATE KEY-----
)";

/// A client that speaks one version of TLS and believes the certificate above.
class TlsTestClient {
  public:
    TlsTestClient(std::uint16_t port, const char* priorities) : connection_(port) {
        const std::string text = tlsTestCertificate;
        const gnutls_datum_t pem = {
            reinterpret_cast<unsigned char*>(const_cast<char*>(text.data())),
            static_cast<unsigned>(text.size())};
        gnutls_certificate_allocate_credentials(&credentials_);
        gnutls_certificate_set_x509_trust_mem(credentials_, &pem, GNUTLS_X509_FMT_PEM);
        gnutls_init(&session_, GNUTLS_CLIENT);
        gnutls_priority_set_direct(session_, priorities, nullptr);
        gnutls_credentials_set(session_, GNUTLS_CRD_CERTIFICATE, credentials_);
        gnutls_session_set_verify_cert(session_, "localhost", 0);
        gnutls_transport_set_int(session_, connection_.socket());
        shakenHands_ = gnutls_handshake(session_) == GNUTLS_E_SUCCESS;
    }
    ~TlsTestClient() {
        gnutls_deinit(session_);
        gnutls_certificate_free_credentials(credentials_);
    }
    TlsTestClient(const TlsTestClient&) = delete;
    TlsTestClient& operator=(const TlsTestClient&) = delete;

    bool hasShakenHands() const noexcept { return shakenHands_; }

    /// All until the end of the connection.
    std::string answerTo(const std::string& request) {
        gnutls_record_send(session_, request.data(), request.size());
        std::string answer;
        std::array<char, 1000> buffer{};
        for (;;) {
            const ssize_t got = gnutls_record_recv(session_, buffer.data(), buffer.size());
            if (got <= 0) return answer;
            answer.append(buffer.data(), static_cast<std::size_t>(got));
        }
    }

  private:
    HttpTestClient connection_;
    gnutls_certificate_credentials_t credentials_ = nullptr;
    gnutls_session_t session_ = nullptr;
    bool shakenHands_ = false;
};

TEST(HttpServerTls, SpeaksTls12And13) {
    const TlsIdentity identity{tlsTestCertificate, tlsTestKey};
    HttpTestServer tested({}, &identity);
    for (const char* version : {"NORMAL:-VERS-ALL:+VERS-TLS1.2", "NORMAL:-VERS-ALL:+VERS-TLS1.3"}) {
        TlsTestClient client(tested.port(), version);
        ASSERT_TRUE(client.hasShakenHands());
        EXPECT_THAT(client.answerTo("POST /t HTTP/1.1\r\nHost: h\r\nConnection: close\r\n"
                                    "Content-Length: 2\r\n\r\nab"),
                    testing::EndsWith("\r\n\r\n/t 2"));
    }
}

TEST(HttpServerTls, SpeaksNoOlderVersionAndNoPlainText) {
    const TlsIdentity identity{tlsTestCertificate, tlsTestKey};
    HttpTestServer tested({}, &identity);
    TlsTestClient old(
        tested.port(),
        "NORMAL:%UNSAFE_RENEGOTIATION:-VERS-ALL:+VERS-TLS1.1:+VERS-TLS1.0:+SHA1:+SIGN-ALL");
    EXPECT_FALSE(old.hasShakenHands());
    HttpTestClient plain(tested.port());
    plain.send(httpPost("/plain"));
    EXPECT_THAT(plain.receiveAll(), testing::Not(testing::HasSubstr("HTTP/1.1")));
    EXPECT_EQ(tested.handler.requests(), 0U);
}

TEST(HttpServerTls, CutsWhoeverTakesTooLongToShakeHands) {
    HttpLimits limits;
    limits.transfer = std::chrono::milliseconds(100);
    const TlsIdentity identity{tlsTestCertificate, tlsTestKey};
    HttpTestServer tested(limits, &identity);
    HttpTestClient client(tested.port());
    client.send("\x16\x03\x01");
    EXPECT_EQ(client.receiveAll(), "");
    EXPECT_TRUE(soon([&] { return !tested.cuts().empty(); }));
    EXPECT_THAT(tested.cuts(), testing::ElementsAre("127.0.0.1: no request came in time"));
}

TEST(HttpServerTls, DoesNotStartWithoutCertificateAndKey) {
    const TlsIdentity keyless{tlsTestCertificate, ""};
    EXPECT_THROW(HttpTestServer({}, &keyless), std::runtime_error);
    const TlsIdentity garbage{"garbage", tlsTestKey};
    try {
        HttpTestServer({}, &garbage);
        ADD_FAILURE() << "it started";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "HTTP does not start: GnuTLS failed to setup x509 certificate/key: Base64 "
                     "decoding error. Failed to initialize TLS support.");
    }
}

}  // namespace
}  // namespace cmpihost::server
