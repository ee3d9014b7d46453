// Any bytes as a STUN server's answer to this machine's binding request: the parser takes an
// address out of a well-formed success of the transaction, and gives nothing for anything else.
#include "net/router/Stun.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The transaction the answer names, as if it were ours: the attributes are what is tried.
  TStunTransaction id{};
  if (size >= 20) std::copy(data + 8, data + 20, id.begin());
  ParseStunBindingSuccess(data, size, id);
  return 0;
}
