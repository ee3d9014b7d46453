#pragma once
// OpenSSL's libcrypto, loaded when a session with a password first needs it rather than
// linked: linked, its tables were relocated into every start of the game and the server
// (1.4 MB of memory, a millisecond), though most sessions have no password.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

// The part of libcrypto that the session password calls.
struct TCryptoCalls {
  decltype(&PKCS5_PBKDF2_HMAC) Pbkdf2Hmac;
  decltype(&EVP_sha256) Sha256;
  decltype(&HMAC) Hmac;
  decltype(&RAND_bytes) RandomBytes;
  decltype(&CRYPTO_memcmp) ConstantTimeCompare;
  decltype(&OPENSSL_cleanse) Cleanse;
};

// libcrypto's calls, loaded on the first call; null when the library or one of them is missing.
const TCryptoCalls* Crypto();
// What a player or an operator is told when it is missing.
inline constexpr char CryptoMissing[] =
    "A session with a password needs OpenSSL's libcrypto.so.3, which cannot be loaded.";
// The calls; throws with CryptoMissing when they are not there.
const TCryptoCalls& CryptoOrThrow();
