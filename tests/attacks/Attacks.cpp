// Hostile peers against a real host: the simulator serving a match on the loopback provider,
// a real member playing in it, and one attack of the table at a time. Whatever the attack, the
// host stays up, sends its frames on time, keeps its memory and the member plays on.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <thread>

#include "net/Providers.h"
#include "net/enet/Discovery.h"
#include "net/enet/EnetSession.h"
#include "net/enet/HostGuard.h"
#include "net/net.h"
#include "netplay/Process.h"
#include "settings/settings.h"
#include "support/FreePort.h"
#include "support/RawPeer.h"
#include "support/ScratchDir.h"

namespace {
using Clock = std::chrono::steady_clock;
// The rate limits below allow AttackMs / 1000 + 2 seconds' worth: 2 + 2 = 4 for these 2500 ms.
constexpr int AttackMs = 2500;                               // how long each attack goes on
constexpr auto LongestGap = std::chrono::milliseconds(100);  // between two frames of the host
constexpr long MostGrowthKb = 16 << 10;                      // of the host's resident memory
constexpr int KeysEveryMs = 50;                              // the real member's key messages

int MsSince(Clock::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// The resident memory of a process in kB; 0 once it is gone.
long ResidentKb(pid_t pid) {
  // Read word by word, so the figure is the word right after the label. For a process that is gone
  // the file does not open and the loop body never runs.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string word; status >> word;)
    if (word == "VmRSS:" && status >> word) return std::stol(word);
  return 0;
}

// The packets a fresh member's stream starts with: its hello, then a record of each message.
std::vector<std::vector<uint8_t>> Opening(const std::string& name,
                                          const std::vector<std::vector<uint8_t>>& messages) {
  // All records go through this one stream, hello first, so the packets are consecutive pieces of
  // it and have to be sent in this order on a fresh connection.
  TDeflateStream out;
  auto pack = [&](const TRecord& r) {
    std::vector<uint8_t> bytes = EncodeRecord(r);
    return out.Pack(bytes.data(), bytes.size());
  };
  std::vector<std::vector<uint8_t>> packets{pack({TRecordType::Hello, "Night", {0, name}, {}, {}})};
  for (const std::vector<uint8_t>& m : messages) packets.push_back(pack(Data(m)));
  return packets;
}

// A member of the session in this process: the real one that plays, or one that only watches.
struct TMember {
  // The callbacks capture `this`, so a member has to stay at one address while its session lives;
  // the attacks hold theirs by shared_ptr.
  TMember(uint16_t port, const std::string& name) : Session(port) {
    Session.SelectProvider(ProviderNames()[1]);
    Session.OnMessage = [this](const TSessionPlayer& from, const uint8_t* d, size_t n) {
      Heard(from, d, n);
    };
    Session.OnAddPlayer = [this](const TSessionPlayer& p) { Added.push_back(p.Name); };
    Name = name;
  }
  // Sorts a message by the kind in its first byte, after making sure a header is there. A game
  // message counts as a frame only with at least 23 bytes behind the header; the sender's id then
  // decides whether its arrival time is kept for the gap check or it counts as foreign.
  void Heard(const TSessionPlayer& from, const uint8_t* d, size_t n) {
    if (n < MessageHeaderBytes) return;
    if (d[0] == KindChat) ++ChatLines;
    if (d[0] != KindGame || n < MessageHeaderBytes + 23) return;
    if (from.Id == HostMemberId)
      Frames.push_back(Clock::now());
    else
      ++ForeignFrames;
  }
  TEnetSession Session;
  std::string Name;
  std::vector<Clock::time_point> Frames;  // when each frame of the host came
  std::vector<std::string> Added;
  int ForeignFrames = 0;  // frame-sized game messages from anyone but the host
  int ChatLines = 0;
};

// What an attack has at hand: the port, the real member and a way to keep it playing.
struct TArena {
  uint16_t Port;
  TMember& Ann;
  std::function<void()> Play;  // pumps the real member and sends its keys when due
};

// One attack: its step, run about every millisecond with the time since it began, and the
// checks of what it did when it ends.
struct TRun {
  // Both functions run after Start has returned, so what they share, such as peers and counters,
  // is held by shared_ptr captured by value. An attack without an End of its own relies on the
  // checks in the test body.
  std::function<void(int ms)> Step;
  std::function<void()> End = [] {};
};
// Start runs before the attack's clock and the memory baseline are taken, so joins and connections
// made there, outside Step, cost the attack no time.
struct TAttack {
  const char* Name;
  std::function<TRun(TArena&)> Start;
};

// Hostile peers coming again and again: each sends `opening` once it is connected and goes
// `stayMs` after it came; a new one comes every `everyMs`, from one of `addresses` loopback
// addresses in turn.
class TWaves {
 public:
  TWaves(uint16_t port, std::vector<std::vector<uint8_t>> opening, int everyMs, int stayMs,
         int addresses)
      : port_(port),
        opening_(std::move(opening)),
        every_(everyMs),
        stay_(stayMs),
        addresses_(addresses) {}
  // Brings in every peer due by now, then pumps them all. With a new one every 55 ms, a step at
  // 120 ms has brought three in total, due at 0, 55 and 110; after a slow step the overdue ones
  // come together.
  void Step(int ms) {
    while (came_ * every_ <= ms) {
      // With four addresses the second argument runs 2, 3, 4, 5 and then 2 again.
      peers_.push_back({std::make_unique<TRawPeer>(port_, 2 + came_ % addresses_), ms});
      ++came_;
    }
    for (TOne& one : peers_) {
      one.Peer->Pump();
      // The opening waits for the connection and goes out once; without Sent it would be repeated
      // at every step.
      if (one.Peer->Connected() && !one.Sent) {
        for (const std::vector<uint8_t>& packet : opening_) one.Peer->SendRaw(packet);
        one.Sent = true;
      }
      // The stay counts from the peer's creation, not from its connection. A leaving peer is still
      // pumped at later steps and is erased only once it reports itself dropped.
      if (ms - one.Since >= stay_ && !one.Peer->Dropped()) one.Peer->Leave();
    }
    std::erase_if(peers_, [](const TOne& one) { return one.Peer->Dropped(); });
  }
  int Came() const { return came_; }

 private:
  struct TOne {
    std::unique_ptr<TRawPeer> Peer;
    int Since;
    bool Sent = false;
  };
  uint16_t port_;
  std::vector<std::vector<uint8_t>> opening_;
  int every_, stay_, addresses_;
  int came_ = 0;
  std::vector<TOne> peers_;
};

// An attack of waves, checked only by what every attack is checked by.
TAttack Waves(const char* name, std::function<std::vector<std::vector<uint8_t>>()> opening,
              int everyMs, int stayMs, int addresses) {
  // The table is built during static initialisation, so `opening` is kept as a function there and
  // called only when the attack starts. The slowest waves, 55 ms apart, bring about 46 peers in
  // 2500 ms, so more than 10 shows that the attack really ran.
  return {name, [=](TArena& a) {
            auto waves = std::make_shared<TWaves>(a.Port, opening(), everyMs, stayMs, addresses);
            return TRun{[waves](int ms) { waves->Step(ms); },
                        [waves] { EXPECT_GT(waves->Came(), 10); }};
          }};
}

// Members of the session in this process that only listen, joined before the attack.
std::vector<std::shared_ptr<TMember>> Listeners(TArena& a, std::vector<std::string> names) {
  std::vector<std::shared_ptr<TMember>> members;
  for (const std::string& name : names) {
    auto m = std::make_shared<TMember>(a.Port, name);
    // Set before Open, so that Ann keeps receiving frames and sending keys while this thread waits
    // for the join.
    m->Session.WhileWaiting = a.Play;
    m->Session.Open("Night", name, false);
    members.push_back(m);
  }
  return members;
}

const TAttack Table[] = {
    {"SilentSeats",
     [](TArena& a) {
       // These 31 peers are pumped to keep their connections alive but never send a hello.
       auto silent = std::make_shared<std::vector<std::unique_ptr<TRawPeer>>>();
       for (int i = 0; i < 31; ++i) silent->push_back(std::make_unique<TRawPeer>(a.Port, 2 + i));
       auto joinMs = std::make_shared<int>(-1);
       auto bob = std::make_shared<TMember>(a.Port, "bob");
       auto pumpSilent = [silent] {
         for (auto& p : *silent) p->Pump();
       };
       return TRun{[=, &a](int ms) {
                     pumpSilent();
                     // The join is tried once, 800 ms into the attack: joinMs is -1 until then and
                     // 0 or more afterwards.
                     if (ms < 800 || *joinMs >= 0) return;
                     // Open holds up the test's loop, so this hook does the loop's work meanwhile:
                     // without it the silent peers and Ann would stand still during the join being
                     // timed.
                     bob->Session.WhileWaiting = [=, &a] {
                       pumpSilent();
                       a.Play();
                     };
                     const Clock::time_point start = Clock::now();
                     bob->Session.Open("Night", "bob", false);
                     *joinMs = MsSince(start);
                   },
                   [=] {
                     EXPECT_GE(*joinMs, 0);
                     EXPECT_LT(*joinMs, 3000) << "a real join past 31 silent connections";
                     std::printf("a real join past 31 silent connections: %d ms\n", *joinMs);
                     EXPECT_TRUE(bob->Session.IsOpen());
                   }};
     }},
    Waves(
        "MalformedHellos",
        [] {
          // Sent as they stand, without the packing that Opening gives its records.
          return std::vector<std::vector<uint8_t>>{{0xFF, 0x13, 0x00, 0x42}};
        },
        5, 50, 4),
    Waves(
        "JoinAndLeaveEighteenTimesASecond", [] { return Opening("churn", {}); }, 55, 30, 1),
    Waves(
        "LongChatLines", [] { return Opening("talker", {Message(KindChat, 100000)}); }, 20, 200, 4),
    {"AFloodOfChatLines",
     [](TArena& a) {
       auto talker = std::make_shared<TRawPeer>(a.Port, 2);
       auto sent = std::make_shared<int>(0);
       // One record for each step that finds the talker connected: the hello first, which the
       // counter also includes, then chat lines only.
       return TRun{[=](int) {
                     if (!talker->Pump() || !talker->Connected()) return;
                     if ((*sent)++ == 0)
                       talker->SendRecord({TRecordType::Hello, "Night", {0, "talker"}, {}, {}});
                     else
                       talker->SendRecord(Data(BuildChatMessage("spam spam spam")));
                   },
                   [&a, sent] {
                     // The first check proves there was a flood, the second that little of it
                     // reached Ann: at most 4 * (2 + 2) = 16 lines out of more than 1000 records.
                     EXPECT_GT(*sent, 1000);
                     EXPECT_LE(a.Ann.ChatLines, 4 * (AttackMs / 1000 + 2)) << "a few a second";
                   }};
     }},
    {"InflatingBombsAHundredASecondWithThreeOtherMembers",
     [](TArena& a) {
       auto others = Listeners(a, {"bob", "cid"});
       // A payload of zeros just under 1 MiB deflates to a tiny packet, so each peer costs little
       // to send and much to unpack. At one every 10 ms about 250 come, of which End demands more
       // than 200, and staying 100 ms keeps about ten connected at a time.
       auto waves = std::make_shared<TWaves>(
           a.Port, Opening("bomber", {std::vector<uint8_t>((1 << 20) - 64, 0)}), 10, 100, 4);
       return TRun{[=](int ms) {
                     waves->Step(ms);
                     for (auto& m : others) m->Session.Pump();
                   },
                   [=] {
                     EXPECT_GT(waves->Came(), 200);
                     for (auto& m : others) EXPECT_TRUE(m->Session.IsOpen()) << m->Name;
                   }};
     }},
    {"ForgedFrames",
     [](TArena& a) {
       // Both messages are of the game kind that frames use, but come from a member that is not
       // the host. Ann's Heard would count a frame-sized one as foreign if it reached her.
       auto waves = std::make_shared<TWaves>(
           a.Port, Opening("forger", {Message(KindGame, 23), Message(KindGame, 600)}), 20, 100, 4);
       return TRun{[=](int ms) { waves->Step(ms); },
                   [&a] { EXPECT_EQ(a.Ann.ForeignFrames, 0) << "only the host draws"; }};
     }},
    {"TheHostsOwnName",
     [](TArena& a) {
       // The simulator already plays as "host", so the newcomer has to show up to Ann under a
       // numbered name. Each peer stays 300 ms and the next comes after 400, so they follow one
       // another instead of piling up.
       auto waves = std::make_shared<TWaves>(
           a.Port, Opening("host", {BuildChatMessage("I am the host")}), 400, 300, 1);
       return TRun{[=](int ms) { waves->Step(ms); },
                   [&a] {
                     EXPECT_NE(std::find(a.Ann.Added.begin(), a.Ann.Added.end(), "host (2)"),
                               a.Ann.Added.end());
                     EXPECT_EQ(std::count(a.Ann.Added.begin(), a.Ann.Added.end(), "host"), 0);
                   }};
     }},
    {"AFloodOfSearches",
     [](TArena& a) {
       auto asker = std::make_shared<TUdp>();
       auto answers = std::make_shared<std::vector<size_t>>();
       const std::vector<uint8_t> question = DiscoveryRequest();
       return TRun{[=, &a](int) {
                     // All searches leave from one socket, so the limit for a single source
                     // applies: AnswersPerSourceEachSecond times 4 for the whole attack, however
                     // many were asked.
                     for (int i = 0; i < 60; ++i) asker->SendTo(a.Port, question);
                     for (size_t n : asker->Received()) answers->push_back(n);
                   },
                   [=] {
                     EXPECT_GE(answers->size(), 1u);
                     EXPECT_LE(answers->size(), static_cast<size_t>(AnswersPerSourceEachSecond) *
                                                    (AttackMs / 1000 + 2))
                         << "a few a second";
                     // An answer larger than its question would let a small search draw more
                     // traffic than it costs.
                     for (size_t n : *answers) EXPECT_LE(n, question.size());
                   }};
     }},
    {"RandomDatagrams",
     [](TArena& a) {
       auto flood = std::make_shared<TUdp>();
       // The fixed seed gives the same sequence of datagrams in every run; only how many are sent
       // depends on timing. Lengths run from 0 to 1399, so empty datagrams occur too.
       auto random = std::make_shared<std::mt19937>(24);
       return TRun{[=, &a](int) {
         for (int i = 0; i < 70; ++i) {
           std::vector<uint8_t> d((*random)() % 1400);
           for (uint8_t& b : d) b = static_cast<uint8_t>((*random)());
           flood->SendTo(a.Port, d);
         }
       }};
     }},
};

class Attacks : public ::testing::TestWithParam<TAttack> {
 protected:
  // Writes the settings the host process is started with: two players enabled, of whom slot 1 is
  // remote and is the one Ann sends keys for.
  void SetUp() override {
    dir_ = MakeScratchDir("attacks");
    TGameSettings s{};
    s.ArenaWidth = 15;
    s.ArenaHeight = 11;
    for (int i = 0; i < 2; ++i) s.PlayerEnabled[i] = 1;
    s.PlayerRemote[1] = 1;
    s.MapPicture.Set("map.bmp");
    s.MonsterCount = -1;
    s.DefaultFps = 60;
    WriteSettingsFile((dir_ / "host.ini").string(), s);
  }
  // The host is a local of the test body, so it is destroyed before the folder with its files is
  // removed.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

}  // namespace

// Goes through fixed phases: start the host, let Ann join, play 300 ms in calm, attack, play 300
// ms more, check, then play the match to its end. Ann and the attack share this one thread, so
// anything that blocks has to keep her going through a WhileWaiting hook.
TEST_P(Attacks, TheHostStaysUpOnTimeAndBoundedAndTheMemberPlaysOn) {
  // A sanitizer build's host would keep what it frees for a while (AddressSanitizer's
  // quarantine): without that its memory is its own.
  setenv("ASAN_OPTIONS", "quarantine_size_mb=0", 0);
  const uint16_t port = FreeLoopbackPort();
  // The match has to outlast the attack: 420 frames at the settings' 60 a second are 7 seconds,
  // against about 3.1 for the calm, the attack and the time after it.
  TProcess host({OF_BINARY_DIR "/tools/sim/orbafulm-sim",
                 "--serve",
                 "--provider",
                 "loopback",
                 "--port",
                 std::to_string(port),
                 "--session",
                 "Night",
                 "--name",
                 "host",
                 "--settings",
                 (dir_ / "host.ini").string(),
                 "--seed",
                 "5",
                 "--frames",
                 "420",
                 "--clients",
                 "1",
                 "--out",
                 (dir_ / "host.bin").string()},
                (dir_ / "host.err").string());
  ASSERT_TRUE(host.WaitForLine("host connected.", 10000));
  TMember ann(port, "ann");
  int keysSent = 0;
  Clock::time_point nextKeys = Clock::now();
  TArena arena{port, ann, [&] {
                 ann.Session.Pump();
                 if (Clock::now() < nextKeys || !ann.Session.IsOpen()) return;
                 std::vector<uint8_t> keys = Message(KindGame, 1);
                 keys[8] = static_cast<uint8_t>(keysSent % 16);
                 keys[9] = 2;  // slot 1's
                 std::fill(keys.begin() + 10, keys.end(), 0);
                 ann.Session.SendToAll(keys);
                 ++keysSent;
                 // Moves on from the due time, not from now, so after a delay the following calls
                 // catch up, one message each, and the average rate holds.
                 nextKeys += std::chrono::milliseconds(KeysEveryMs);
               }};
  // Play would be no help during Ann's own join, as it sends nothing until her session is open;
  // only the host's output needs reading here.
  ann.Session.WhileWaiting = [&] { host.WaitForLine("\n", 0); };
  ann.Session.Open("Night", "ann", false);
  ASSERT_TRUE(ann.Session.IsOpen());
  const Clock::time_point calm = Clock::now();
  while (MsSince(calm) < 300)
    arena.Play(), std::this_thread::sleep_for(std::chrono::milliseconds(1));

  TRun run = GetParam().Start(arena);
  // Taken after Start, so what the host holds for members that joined there is not counted as
  // growth.
  const long before = ResidentKb(host.Pid());
  long most = before;
  const Clock::time_point start = Clock::now();
  const size_t framesBefore = ann.Frames.size();
  // The time is read afresh on each pass, so a step that blocks uses up its share of the attack
  // instead of prolonging it.
  for (int ms = 0; ms < AttackMs; ms = MsSince(start)) {
    run.Step(ms);
    arena.Play();
    host.WaitForLine("\n", 0);  // its stdout never fills
    // Keeps the highest sample, so a rise that has gone again by the end still counts.
    if (ms % 50 == 0) most = std::max(most, ResidentKb(host.Pid()));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  run.End();
  const Clock::time_point end = Clock::now();
  // Frames that come in this time enter the gap check too, so a stall caused by the attack's last
  // steps is still seen.
  while (MsSince(end) < 300)
    arena.Play(), std::this_thread::sleep_for(std::chrono::milliseconds(1));

  ASSERT_GT(ann.Frames.size(), framesBefore) << "frames during the attack";
  std::chrono::steady_clock::duration gap{};
  // Starting from the attack's beginning makes the wait for its first frame count. Frames at 40,
  // 57 and 170 ms give gaps of 40, 17 and 113, and the last would fail the limit of 100.
  Clock::time_point last = start;
  for (size_t i = framesBefore; i < ann.Frames.size(); ++i)
    gap = std::max(gap, ann.Frames[i] - last), last = ann.Frames[i];
  const long gapMs = std::chrono::duration_cast<std::chrono::milliseconds>(gap).count();
  EXPECT_LE(gap, LongestGap) << "the longest wait for a frame: " << gapMs << " ms";
  EXPECT_LE(most - before, MostGrowthKb) << "from " << before << " kB";
  EXPECT_TRUE(ann.Session.IsOpen()) << "the real member is still in";
  std::printf("attack %s: longest frame gap %ld ms, memory %ld -> %ld kB\n", GetParam().Name, gapMs,
              before, most);

  // Only the keys sent up to here must have arrived; Ann goes on sending until the session closes,
  // and the last ones may come too late for the host to count.
  const int keysBeforeTheEnd = keysSent;
  while (ann.Session.IsOpen() && MsSince(end) < 15000) arena.Play();  // to the match's end
  EXPECT_EQ(host.Wait(5000), 0) << "the host ends its match as it should";
  std::smatch keys;
  const std::string out = host.Stdout();
  // The host's own count is taken from its output: "messages=70 " gives 70, which must be no less
  // than the number noted above.
  ASSERT_TRUE(std::regex_search(out, keys, std::regex("keys name=ann messages=([0-9]+) "))) << out;
  EXPECT_GE(std::stoi(keys[1]), keysBeforeTheEnd) << "every key message of the real member came";
}

// GoogleTest allows only letters, digits and underscores in these names and no duplicates, which
// binds the Name of every new row in the table.
INSTANTIATE_TEST_SUITE_P(Table, Attacks, ::testing::ValuesIn(Table),
                         [](const ::testing::TestParamInfo<TAttack>& info) {
                           return std::string(info.param.Name);
                         });
