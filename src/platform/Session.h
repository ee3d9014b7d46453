#pragma once
#include <cstdint>
#include <vector>

// A network session: sends whole messages with guaranteed delivery.
class ISession {
 public:
  virtual ~ISession() = default;
  // To every other member of the session (identifier 0).
  virtual void SendToAll(const std::vector<uint8_t>& message) = 0;
  // To this machine itself, through the same receiving path.
  virtual void SendToSelf(const std::vector<uint8_t>& message) = 0;
};
