/*
 * Derives a session's key from its password, and makes and checks the proofs that two sides hold
 * the same key. Between calls the key is 64 hex digits; ProofOf turns it back into raw bytes for
 * the HMAC. ProofHolds builds the expected proof with ProofOf, so both sides must pass the same
 * role and the two challenges in the same order.
 */
#include "net/enet/SessionKey.h"

#include <algorithm>
#include <stdexcept>

#include "net/enet/CryptoLibrary.h"

namespace {
constexpr size_t KeyBytes = 32;
constexpr int Rounds = 200000;  // a few tenths of a second once, at every guess as well
// Fixed, because every machine must get the same key from the same password; another salt or
// another number of rounds gives another key.
constexpr char Salt[] = "OrbaFulm session password";

// The key's bytes of its hex text.
std::vector<uint8_t> KeyBytesOf(const std::string& hex) {
  std::vector<uint8_t> bytes;
  // Two digits make a byte: "0aff" gives 10 and 255. Empty text gives no bytes.
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}
}  // namespace

std::string SessionKeyOf(const std::string& password) {
  if (password.empty()) return {};
  uint8_t key[KeyBytes];
  const TCryptoCalls& crypto = CryptoOrThrow();
  if (crypto.Pbkdf2Hmac(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(Salt), sizeof Salt - 1, Rounds,
                        crypto.Sha256(), sizeof key, key) != 1)
    throw std::runtime_error("The password cannot be made into a key.");
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  // High half first: 0xA7 becomes "a7".
  for (uint8_t b : key) hex += {digits[b >> 4], digits[b & 15]};
  crypto.Cleanse(key, sizeof key);
  return hex;
}

// Capital digits are refused, since SessionKeyOf writes small ones.
bool IsSessionKey(const std::string& key) {
  return key.empty() ||
         (key.size() == 2 * KeyBytes && std::all_of(key.begin(), key.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
          }));
}

std::vector<uint8_t> NewChallenge() {
  std::vector<uint8_t> c(ChallengeBytes);
  if (CryptoOrThrow().RandomBytes(c.data(), static_cast<int>(c.size())) != 1)
    throw std::runtime_error("No random bytes for a challenge.");
  return c;
}

std::vector<uint8_t> ProofOf(const std::string& key, const char* role,
                             const std::vector<uint8_t>& challenge,
                             const std::vector<uint8_t>& own) {
  // The + 1 takes in the role's closing zero byte, which marks where the role ends: "host" gives 5
  // bytes, and two challenges of 16 make the text 37.
  std::vector<uint8_t> text(role, role + std::char_traits<char>::length(role) + 1);
  text.insert(text.end(), challenge.begin(), challenge.end());
  text.insert(text.end(), own.begin(), own.end());
  const std::vector<uint8_t> k = KeyBytesOf(key);
  std::vector<uint8_t> proof(ProofBytes);
  unsigned int length = 0;
  const TCryptoCalls& crypto = CryptoOrThrow();
  crypto.Hmac(crypto.Sha256(), k.data(), static_cast<int>(k.size()), text.data(), text.size(),
              proof.data(), &length);
  proof.resize(length);
  return proof;
}

bool ProofHolds(const std::vector<uint8_t>& proof, const std::string& key, const char* role,
                const std::vector<uint8_t>& challenge, const std::vector<uint8_t>& own) {
  const std::vector<uint8_t> expected = ProofOf(key, role, challenge, own);
  // The sizes are compared first because the comparison reads expected.size() bytes from both.
  return proof.size() == expected.size() &&
         CryptoOrThrow().ConstantTimeCompare(proof.data(), expected.data(), expected.size()) == 0;
}
