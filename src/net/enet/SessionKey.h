#pragma once
// The session password as a key and the proofs made with it. A member and the host prove to
// each other that they hold the key without sending it: each sends a fresh random challenge,
// and each answers the other's with a keyed hash (HMAC-SHA-256 of OpenSSL). The password itself
// is never kept: the key is derived from it once (PBKDF2), and only the key is stored.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t ChallengeBytes = 16;
inline constexpr size_t ProofBytes = 32;

// The key of a password, as hex text for the extras file; empty for an empty password.
std::string SessionKeyOf(const std::string& password);
// Whether a text is a key as SessionKeyOf makes them (or empty: no password).
bool IsSessionKey(const std::string& key);
// A fresh random challenge.
std::vector<uint8_t> NewChallenge();
// The proof that the holder of `key` answers `challenge` as `role` ("host" or "member"),
// bound to the challenge of its own it sent back.
std::vector<uint8_t> ProofOf(const std::string& key, const char* role,
                             const std::vector<uint8_t>& challenge,
                             const std::vector<uint8_t>& own);
// Whether `proof` is that proof (compared in constant time).
bool ProofHolds(const std::vector<uint8_t>& proof, const std::string& key, const char* role,
                const std::vector<uint8_t>& challenge, const std::vector<uint8_t>& own);
