#pragma once
// Calls of libraries loaded when first needed (dlopen) rather than linked.
#include <dlfcn.h>

// `call` as `library` (null when it did not load) holds it under `name`; false when it does
// not.
template <class F>
bool FindCall(void* library, const char* name, F& call) {
  call = library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
  return call != nullptr;
}
