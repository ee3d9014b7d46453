// The floor under bench/server-capacity's cost figures: what this machine's kernel charges a
// process that does nothing but a dedicated server's networking on loopback. Every frame
// (60 a second, slept to with clock_nanosleep as the server does) the sender reads what its
// receivers sent, acknowledges their keys, and sends each receiver a frame's datagram. The
// receivers are processes of their own that sleep in poll as the game's clients do,
// acknowledge every frame at once, and send keys on a frame clock of their own.
//
//     orbafulm-loopback-floor [--frames N] [--warm N] [--receivers N] [--bytes N]
//                             [--acks separate|inline|none] [--keys on|off] [--gap-us N]
//                             [--sendmmsg] [--busy]
//
// --acks separate: the keys' acknowledgements go in datagrams of their own before the frame
// (what ENet's service does, 6 datagrams a frame with 3 receivers); inline: they ride in the
// frame's datagram (3); none: no acknowledgements at all. --gap-us: CPU burnt between the
// acknowledgements and the frames (the server's tick), left out of the figures. --sendmmsg:
// the frames go in one system call. --busy: the receivers spin instead of sleeping.
//
// Prints the sender's CPU per frame over the measured frames, and where it went: reading,
// acknowledging, sending frames. Loopback only; every receiver ends with the sender.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr int64_t FrameNs = 16'666'667;  // 60 frames a second
constexpr int AckBytes = 10;             // ENet's header and one acknowledgement
constexpr int KeyBytes = 14;             // ENet's header, a reliable send, 4 packed bytes
constexpr int InlineAckBytes = 8;        // an acknowledgement inside another datagram
constexpr int PollMs = 5;                // the clients' longest sleep between services
constexpr char Frame = 'F', Ack = 'A', Keys = 'K';

struct TOptions {
  int Frames = 600, Warm = 120, Receivers = 3, Bytes = 48, GapUs = 20;
  std::string Acks = "separate";
  bool SendKeys = true, Batch = false, Busy = false;
};

int64_t Now(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

void SleepUntil(int64_t ns) {
  const timespec at{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

// A UDP socket on 127.0.0.1 at a port the system picks, and that address.
int LoopbackSocket(sockaddr_in& at) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  at = {};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof at;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
    std::perror("loopback socket");
    std::exit(1);
  }
  return fd;
}

// One datagram of `bytes` bytes, the first saying what it is, sent as ENet sends: sendmsg
// to an address on an unconnected socket.
void SendDatagram(int fd, const sockaddr_in& to, char kind, int bytes) {
  char data[2048] = {kind};
  iovec part{data, static_cast<size_t>(bytes)};
  msghdr m{};
  m.msg_name = const_cast<sockaddr_in*>(&to);
  m.msg_namelen = sizeof to;
  m.msg_iov = &part;
  m.msg_iovlen = 1;
  sendmsg(fd, &m, MSG_NOSIGNAL);
}

// A client: every frame it gets is acknowledged at once (one datagram for all that came in
// one wake), keys go out on its own frame clock, and in between it sleeps in poll.
[[noreturn]] void Receive(int fd, const sockaddr_in& sender, const TOptions& o) {
  int64_t nextKeys = Now(CLOCK_MONOTONIC);
  char data[2048];
  for (;;) {
    const int64_t wait = (nextKeys - Now(CLOCK_MONOTONIC)) / 1'000'000;
    if (!o.Busy) {
      pollfd p{fd, POLLIN, 0};
      poll(&p, 1, static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(wait + 1, PollMs))));
    }
    bool framed = false;
    while (recv(fd, data, sizeof data, 0) > 0) framed |= data[0] == Frame;
    if (framed) SendDatagram(fd, sender, Ack, AckBytes);
    if (o.SendKeys && Now(CLOCK_MONOTONIC) >= nextKeys) {
      SendDatagram(fd, sender, Keys, KeyBytes);
      nextKeys += FrameNs;
    }
  }
}

// The sender's CPU spent in each part of a frame, in nanoseconds over the measured frames.
// All counts the sleeps' system calls too, as the server's own figure does; the burnt gap not.
struct TParts {
  int64_t Read = 0, Acks = 0, Frames = 0, All = 0;
};

// What a frame sends: each receiver's datagram, longer by an acknowledgement when its keys
// are acknowledged inside it; in one sendmmsg or one sendmsg each.
void SendFrames(int fd, const std::vector<sockaddr_in>& to, const std::vector<bool>& keyed,
                const TOptions& o) {
  static char data[2048] = {Frame};
  std::vector<iovec> parts(to.size());
  std::vector<mmsghdr> batch(to.size());
  for (size_t i = 0; i < to.size(); ++i) {
    const int bytes = o.Bytes + (o.Acks == "inline" && keyed[i] ? InlineAckBytes : 0);
    if (!o.Batch) {
      SendDatagram(fd, to[i], Frame, bytes);
      continue;
    }
    parts[i] = {data, static_cast<size_t>(bytes)};
    batch[i].msg_hdr = {};
    batch[i].msg_hdr.msg_name = const_cast<sockaddr_in*>(&to[i]);
    batch[i].msg_hdr.msg_namelen = sizeof to[i];
    batch[i].msg_hdr.msg_iov = &parts[i];
    batch[i].msg_hdr.msg_iovlen = 1;
  }
  if (o.Batch) sendmmsg(fd, batch.data(), static_cast<unsigned>(batch.size()), MSG_NOSIGNAL);
}

// Which receiver a datagram came from, by its port; -1 for none of them.
int ReceiverOf(const sockaddr_in& from, const std::vector<sockaddr_in>& to) {
  for (size_t i = 0; i < to.size(); ++i)
    if (to[i].sin_port == from.sin_port) return static_cast<int>(i);
  return -1;
}

// The server's side: a frame's reading, acknowledging, tick and sending, on the frame clock.
TParts Serve(int fd, const std::vector<sockaddr_in>& to, const TOptions& o) {
  TParts parts;
  int64_t next = Now(CLOCK_MONOTONIC);
  char data[4096];
  int64_t begin = 0, burnt = 0;
  for (int frame = 0; frame < o.Warm + o.Frames; ++frame) {
    if (frame == o.Warm) begin = Now(CLOCK_THREAD_CPUTIME_ID);
    next += FrameNs;
    SleepUntil(next);
    const bool counted = frame >= o.Warm;
    const int64_t start = Now(CLOCK_THREAD_CPUTIME_ID);
    std::vector<bool> keyed(to.size(), false);
    sockaddr_in from{};
    iovec part{data, sizeof data};
    msghdr m{};
    m.msg_iov = &part;
    m.msg_iovlen = 1;
    for (;;) {  // one recvmsg a datagram and one more that finds none, as ENet reads
      m.msg_name = &from;
      m.msg_namelen = sizeof from;
      if (recvmsg(fd, &m, MSG_NOSIGNAL) <= 0) break;
      const int r = ReceiverOf(from, to);
      if (r >= 0 && data[0] == Keys) keyed[static_cast<size_t>(r)] = true;
    }
    const int64_t read = Now(CLOCK_THREAD_CPUTIME_ID);
    if (o.Acks == "separate")
      for (size_t i = 0; i < to.size(); ++i)
        if (keyed[i]) SendDatagram(fd, to[i], Ack, AckBytes);
    const int64_t acked = Now(CLOCK_THREAD_CPUTIME_ID);
    while (Now(CLOCK_THREAD_CPUTIME_ID) - acked < int64_t{o.GapUs} * 1000) {
    }
    const int64_t ticked = Now(CLOCK_THREAD_CPUTIME_ID);
    SendFrames(fd, to, keyed, o);
    const int64_t sent = Now(CLOCK_THREAD_CPUTIME_ID);
    if (!counted) continue;
    parts.Read += read - start;
    parts.Acks += acked - read;
    parts.Frames += sent - ticked;
    burnt += ticked - acked;
  }
  parts.All = Now(CLOCK_THREAD_CPUTIME_ID) - begin - burnt;
  return parts;
}

// Reads `--name value` pairs and the two switches; false on anything else.
bool ReadOptions(int argc, char** argv, TOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--sendmmsg" || a == "--busy") {
      (a == "--busy" ? o.Busy : o.Batch) = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    if (a == "--acks" && (v == "separate" || v == "inline" || v == "none")) {
      o.Acks = v;
    } else if (a == "--keys" && (v == "on" || v == "off")) {
      o.SendKeys = v == "on";
    } else {
      char* end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      if (*end || n < 0 || n > 1'000'000) return false;
      int* target = a == "--frames"      ? &o.Frames
                    : a == "--warm"      ? &o.Warm
                    : a == "--receivers" ? &o.Receivers
                    : a == "--bytes"     ? &o.Bytes
                    : a == "--gap-us"    ? &o.GapUs
                                         : nullptr;
      if (!target) return false;
      *target = static_cast<int>(n);
    }
  }
  return o.Frames > 0 && o.Receivers >= 0 && o.Receivers <= 64 && o.Bytes > 0 && o.Bytes <= 1400;
}
}  // namespace

int main(int argc, char** argv) {
  const char* usage =
      "usage: orbafulm-loopback-floor [--frames N] [--warm N] [--receivers N] [--bytes N]\n"
      "         [--acks separate|inline|none] [--keys on|off] [--gap-us N] [--sendmmsg] [--busy]\n";
  if (argc == 2 && std::string(argv[1]) == "--help") return std::printf("%s", usage), 0;
  TOptions o;
  if (!ReadOptions(argc, argv, o)) return std::fprintf(stderr, "%s", usage), 2;
  sockaddr_in self{};
  const int fd = LoopbackSocket(self);
  std::vector<sockaddr_in> to(static_cast<size_t>(o.Receivers));
  std::vector<pid_t> receivers;
  for (sockaddr_in& at : to) {
    const int own = LoopbackSocket(at);
    const pid_t pid = fork();
    if (pid == 0) Receive(own, self, o);
    close(own);
    receivers.push_back(pid);
  }
  const TParts p = Serve(fd, to, o);
  for (pid_t pid : receivers) kill(pid, SIGKILL);
  for (pid_t pid : receivers) waitpid(pid, nullptr, 0);
  const double frames = o.Frames;
  std::printf("frames=%d cpu-us-per-frame=%.1f read-us=%.1f acks-us=%.1f frames-us=%.1f\n",
              o.Frames, p.All / frames / 1e3, p.Read / frames / 1e3, p.Acks / frames / 1e3,
              p.Frames / frames / 1e3);
  return 0;
}
