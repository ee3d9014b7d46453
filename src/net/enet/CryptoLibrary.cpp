#include "net/enet/CryptoLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace {
// One call of the loaded library, or false when it lacks it.
template <class F>
bool Find(void* library, const char* name, F& call) {
  call = library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
  return call != nullptr;
}

// The calls, or null when the library or one of them is missing.
const TCryptoCalls* Load() {
  static TCryptoCalls c;
  void* library = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
  const bool all = Find(library, "PKCS5_PBKDF2_HMAC", c.Pbkdf2Hmac) &&
                   Find(library, "EVP_sha256", c.Sha256) && Find(library, "HMAC", c.Hmac) &&
                   Find(library, "RAND_bytes", c.RandomBytes) &&
                   Find(library, "CRYPTO_memcmp", c.ConstantTimeCompare) &&
                   Find(library, "OPENSSL_cleanse", c.Cleanse);
  return all ? &c : nullptr;
}
}  // namespace

const TCryptoCalls* Crypto() {
  static const TCryptoCalls* loaded = Load();
  return loaded;
}

const TCryptoCalls& CryptoOrThrow() {
  if (!Crypto()) throw std::runtime_error(CryptoMissing);
  return *Crypto();
}
