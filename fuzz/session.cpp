// Any bytes as a run of events reaching a host's session handling: peers connecting and
// going, raw packets, and hellos and messages packed as a member packs them. Whatever comes,
// the host neither crashes nor keeps more peers than it has seats.
#include <netinet/in.h>

#include <memory>
#include <vector>

#include "net/Providers.h"
#include "net/enet/EnetSession.h"

// The host of one input, and its handling of made-up events on the peers of its own ENet host.
class TSessionFuzzer {
 public:
  TSessionFuzzer() : session_(Port()) {
    session_.SelectProvider(ProviderNames()[1]);
    session_.Open("Fuzz", "Host", true);
    if (session_.IsOpen()) session_.SetSilenceLimit(200);
  }
  bool Ready() const { return session_.IsOpen(); }

  // One event of the input at `at`; false once the input is used up.
  bool Next(const uint8_t*& at, const uint8_t* end) {
    if (end - at < 2) return false;
    const uint8_t op = *at++ % 6;
    ENetPeer* peer = &session_.host_->peers[*at++ % session_.host_->peerCount];
    const size_t index = static_cast<size_t>(peer - session_.host_->peers);
    if (op == 0) return Connect(peer, index), true;
    if (op == 1) return Disconnect(peer), true;
    if (op == 5) return session_.Pump(), true;
    const size_t asked = at < end ? *at++ * 8u : 0;  // in eights of a byte count
    const size_t n = std::min<size_t>(static_cast<size_t>(end - at), asked);
    std::vector<uint8_t> bytes(at, at + n);
    at += n;
    if (peer->state != ENET_PEER_STATE_CONNECTED) return true;  // ENet delivers nothing then
    if (op == 2) return Deliver(peer, bytes), true;
    TRecord r = op == 3
                    ? TRecord{TRecordType::Hello, "Fuzz", {0, {bytes.begin(), bytes.end()}}, {}, {}}
                    : TRecord{TRecordType::Data, {}, {0, {}}, {}, bytes};
    std::vector<uint8_t> record = EncodeRecord(r);
    Deliver(peer, out_[index]->Pack(record.data(), record.size()));
    return true;
  }

 private:
  // A free loopback port for this process.
  static uint16_t Port() { return static_cast<uint16_t>(30000 + getpid() % 20000); }

  // A peer's connection as ENet reports it: connected, from a loopback address of its own.
  void Connect(ENetPeer* peer, size_t index) {
    if (peer->state != ENET_PEER_STATE_DISCONNECTED) return;
    peer->state = ENET_PEER_STATE_CONNECTED;
    ++session_.host_->connectedPeers;
    peer->address = {htonl(INADDR_LOOPBACK + static_cast<uint32_t>(index % 3)), 9};
    out_[index] = std::make_unique<TDeflateStream>();
    ENetEvent e{ENET_EVENT_TYPE_CONNECT, peer, 0, 0, nullptr};
    session_.Handle(e);
  }
  // ENet resets a peer that went before it tells of it.
  void Disconnect(ENetPeer* peer) {
    if (peer->state != ENET_PEER_STATE_CONNECTED) return;
    enet_peer_reset(peer);
    ENetEvent e{ENET_EVENT_TYPE_DISCONNECT, peer, 0, 0, nullptr};
    session_.Handle(e);
  }
  void Deliver(ENetPeer* peer, const std::vector<uint8_t>& bytes) {
    ENetEvent e{ENET_EVENT_TYPE_RECEIVE, peer, 0, 0,
                enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE)};
    session_.Handle(e);
  }

  TEnetSession session_;
  std::unique_ptr<TDeflateStream> out_[HostSeats];
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TSessionFuzzer host;
  if (!host.Ready()) return 0;
  const uint8_t* at = data;
  while (host.Next(at, data + size)) {
  }
  return 0;
}
