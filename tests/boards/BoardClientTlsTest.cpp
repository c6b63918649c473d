// The board client over https: a server whose certificate no authority of the system
// signed is refused, and taken once the settings name the certificate to trust.
#include "BoardTesting.hpp"

#include "app/services/leaderboard/BoardClient.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

using namespace boards::testing;

// A key and a certificate for 127.0.0.1 that vouches for itself, made for the run.
struct TestCertificate {
    TestCertificate() {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        for (const auto& [id, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                        std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        X509_sign(certificate, key, EVP_sha256());
        file = temporaryFolder("boards-tls") + "/ca.pem";
        if (std::FILE* out = std::fopen(file.c_str(), "w")) {
            PEM_write_X509(out, certificate);
            std::fclose(out);
        }
    }
    ~TestCertificate() {
        std::filesystem::remove_all(std::filesystem::path(file).parent_path());
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    std::string file;
};

TEST(BoardClientTls, AServersCertificateIsCheckedAndTheSettingsCanNameOneToTrust) {
    TestCertificate certificate;
    httplib::SSLServer server(certificate.certificate, certificate.key);
    ASSERT_TRUE(server.is_valid());
    server.Get("/v1/boards/board-lab-hard-wins", [](const httplib::Request&,
                                                    httplib::Response& res) {
        res.set_content(R"({"top":[{"rank":1,"player":"p1","name":"Ann","score":4}],"around":[]})",
                        "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.listen_after_bind(); });
    const std::string address = "https://127.0.0.1:" + std::to_string(port);

    std::string why;
    app::BoardClient unknown(address);
    EXPECT_FALSE(unknown.read("board-lab-hard-wins", "", 3, 0, why))
        << "a certificate no authority signed is not taken";
    EXPECT_FALSE(why.empty());

    app::BoardClientLimits limits;
    limits.certificateFile = certificate.file;
    app::BoardClient trusting(address, limits);
    why.clear();
    const auto view = trusting.read("board-lab-hard-wins", "", 3, 0, why);
    ASSERT_TRUE(view) << why;
    ASSERT_EQ(view->top.size(), 1u);
    EXPECT_EQ(view->top[0].name, "Ann");

    server.stop();
    serving.join();
}

} // namespace
