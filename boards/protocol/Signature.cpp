/*
 * Builds the text that a score post signs, computes its HMAC as hex, compares two signatures and
 * makes random hex for ids and secrets. The path is signedMessage, then signature, then
 * signaturesMatch. An empty result from signature means failure, and signaturesMatch refuses it,
 * so a failed HMAC can never count as a match.
 */
#include "boards/protocol/Signature.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace boards {

namespace {

// The high half of a byte comes first and zeros are kept: 0x0a gives "0a", so the text is exactly
// twice count long.
std::string hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0f];
    }
    return text;
}

} // namespace

// Both sides must build this byte for byte. The body comes last, so line breaks inside it cannot
// shift the fields before it.
std::string signedMessage(std::int64_t timeMs, std::string_view method, std::string_view path,
                          std::string_view body) {
    std::string message = std::to_string(timeMs);
    message += '\n';
    message += method;
    message += '\n';
    message += path;
    message += '\n';
    message += body;
    return message;
}

std::string signature(std::string_view secret, std::string_view message) {
    if (secret.empty()) {
        return {};
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
             &length) == nullptr) {
        return {};
    }
    return hex(digest, length);
}

bool signaturesMatch(std::string_view expected, std::string_view given) {
    // The lengths must agree first, because the comparison reads expected.size() bytes from both.
    if (expected.empty() || expected.size() != given.size()) {
        return false;
    }
    return CRYPTO_memcmp(expected.data(), given.data(), expected.size()) == 0;
}

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    // RAND_bytes reports success only with 1; for any other result the buffer must not be used.
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
        throw std::runtime_error("the system has no random numbers to make a secret with");
    }
    return hex(buffer.data(), buffer.size());
}

} // namespace boards
