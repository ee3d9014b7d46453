/*
 * Looks up libcrypto's functions by name at run time and shares one table of them.
 */
#include "net/enet/CryptoLibrary.h"

#include <stdexcept>

#include "platform/LoadedCall.h"

namespace {
// The calls, or null when the library or one of them is missing.
const TCryptoCalls* Load() {
  static TCryptoCalls c;
  // The handle is never closed, since the table's pointers lead into the library.
  void* library = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
  const bool all = FindCall(library, "PKCS5_PBKDF2_HMAC", c.Pbkdf2Hmac) &&
                   FindCall(library, "EVP_sha256", c.Sha256) && FindCall(library, "HMAC", c.Hmac) &&
                   FindCall(library, "RAND_bytes", c.RandomBytes) &&
                   FindCall(library, "CRYPTO_memcmp", c.ConstantTimeCompare) &&
                   FindCall(library, "OPENSSL_cleanse", c.Cleanse);
  // The first name not found ends the chain and leaves the table part filled, hence null.
  return all ? &c : nullptr;
}
}  // namespace

const TCryptoCalls* Crypto() {
  // Initialised once, so a failed load is not tried again.
  static const TCryptoCalls* loaded = Load();
  return loaded;
}

const TCryptoCalls& CryptoOrThrow() {
  if (!Crypto()) throw std::runtime_error(CryptoMissing);
  return *Crypto();
}
