#pragma once
// The network service providers a session can be opened with.
#include <string>
#include <vector>

// Their names, in the order the options dialog lists them.
const std::vector<std::string>& ProviderNames();
