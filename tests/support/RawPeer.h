#pragma once
// Peers that speak to a host at the game port as they like, for the tests of hostile peers:
// ENet peers that send raw packets or records of their own making, and bare UDP sockets.
#include <enet/enet.h>
#include <netinet/in.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "net/enet/Records.h"
#include "net/enet/StreamCodec.h"

// A member's record of a message for everyone.
inline TRecord Data(std::vector<uint8_t> message) {
  return {TRecordType::Data, {}, {0, {}}, {}, std::move(message)};
}

// A message of the game's header: kind, payload size, the payload, four spare bytes.
inline std::vector<uint8_t> Message(uint32_t kind, size_t payload) {
  std::vector<uint8_t> m(payload + 12, 'x');
  const int32_t size = static_cast<int32_t>(payload);
  std::memcpy(m.data(), &kind, 4);
  std::memcpy(m.data() + 4, &size, 4);
  return m;
}

// A plain ENet peer that speaks to the host as it likes.
class TRawPeer {
 public:
  // From loopback address 127.0.0.`from` (any loopback address is this machine's).
  explicit TRawPeer(uint16_t port, uint8_t from = 1) : host_(Bound(from)) {
    ENetAddress to{htonl(INADDR_LOOPBACK), port};
    peer_ = enet_host_connect(host_, &to, 1, 0);
  }
  ~TRawPeer() { enet_host_destroy(host_); }
  TRawPeer(const TRawPeer&) = delete;
  TRawPeer& operator=(const TRawPeer&) = delete;
  // Services the connection once; whether the host still holds it.
  bool Pump() {
    ENetEvent e;
    while (enet_host_service(host_, &e, 0) > 0) {
      if (e.type == ENET_EVENT_TYPE_CONNECT) connected_ = true;
      if (e.type == ENET_EVENT_TYPE_DISCONNECT) dropped_ = true;
      if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
    }
    return !dropped_;
  }
  bool Connected() const { return connected_ && !dropped_; }
  // Goes at once, as a program that ends does.
  void Leave() {
    enet_peer_disconnect_now(peer_, 0);
    dropped_ = true;
  }
  bool Dropped() const { return dropped_; }
  void SendRaw(const std::vector<uint8_t>& bytes) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(peer_, 0, packet) < 0) enet_packet_destroy(packet);  // not connected
    enet_host_flush(host_);
  }
  // A record the way a member packs it.
  void SendRecord(const TRecord& r) {
    std::vector<uint8_t> bytes = EncodeRecord(r);
    SendRaw(out_.Pack(bytes.data(), bytes.size()));
  }

 private:
  static ENetHost* Bound(uint8_t from) {
    ENetAddress at{htonl(INADDR_LOOPBACK - 1 + from), 0};
    return enet_host_create(&at, 1, 1, 0, 0);
  }
  ENetHost* host_;
  ENetPeer* peer_;
  TDeflateStream out_;
  bool connected_ = false, dropped_ = false;
};

// A plain UDP socket on loopback.
struct TUdp {
  TUdp() : Socket(enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM)) {
    enet_socket_set_option(Socket, ENET_SOCKOPT_NONBLOCK, 1);
  }
  ~TUdp() { enet_socket_destroy(Socket); }
  TUdp(const TUdp&) = delete;
  TUdp& operator=(const TUdp&) = delete;
  void SendTo(uint16_t port, const std::vector<uint8_t>& d) {
    ENetAddress to{htonl(INADDR_LOOPBACK), port};
    ENetBuffer b{const_cast<uint8_t*>(d.data()), d.size()};
    enet_socket_send(Socket, &to, &b, 1);
  }
  // The sizes of the datagrams waiting.
  std::vector<size_t> Received() {
    std::vector<size_t> sizes;
    uint8_t d[2048];
    ENetAddress from;
    ENetBuffer b{d, sizeof d};
    for (int n; (n = enet_socket_receive(Socket, &from, &b, 1)) > 0;)
      sizes.push_back(static_cast<size_t>(n));
    return sizes;
  }
  ENetSocket Socket;
};
