/*
 * Makes new protocol objects on each call, owned by the returned list.
 */
#include "net/router/RouterProtocol.h"

std::vector<std::unique_ptr<IRouterProtocol>> RouterProtocols() {
  std::vector<std::unique_ptr<IRouterProtocol>> ways;
  ways.push_back(NewUpnpProtocol());
  ways.push_back(NewNatPmpProtocol());
  return ways;
}
