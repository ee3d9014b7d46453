// One connection's stream: every packet unpacks to its message, whatever came before it.
#include "net/enet/StreamCodec.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// A message of `size` bytes: random ones when `fresh`, else a pattern that repeats.
std::vector<uint8_t> Message(size_t size, bool fresh, std::mt19937& random) {
  std::vector<uint8_t> m(size);
  for (size_t i = 0; i < size; ++i)
    m[i] = fresh ? static_cast<uint8_t>(random()) : static_cast<uint8_t>(i % 97);
  return m;
}
}  // namespace

TEST(StreamCodec, EveryPacketUnpacksToItsMessage) {
  TDeflateStream out;
  TInflateStream in;
  std::mt19937 random(3);
  struct TRun {
    size_t Size;
    bool Fresh;
    int Count;
  } runs[] = {{563, false, 50}, {24041, true, 300}, {24041, false, 200}, {12, false, 5},
              {0, false, 2},    {9000, true, 3},    {563, true, 20}};
  for (const TRun& r : runs) {
    for (int i = 0; i < r.Count; ++i) {
      std::vector<uint8_t> m = Message(r.Size, r.Fresh, random);
      std::vector<uint8_t> packet = out.Pack(m.data(), m.size()), back;
      ASSERT_TRUE(in.Unpack(packet.data(), packet.size(), 1 << 20, back)) << r.Size << " #" << i;
      ASSERT_EQ(back, m) << r.Size << " #" << i;
    }
  }
}

TEST(StreamCodec, LargeMessagesThatPackPoorlyGoStoredUntilTheyPackWellAgain) {
  TDeflateStream out;
  std::mt19937 random(5);
  auto packed = [&](bool fresh) {
    std::vector<uint8_t> m = Message(24041, fresh, random);
    return out.Pack(m.data(), m.size()).size();
  };
  packed(true);  // deflated, and found to pack poorly
  EXPECT_GE(packed(true), 24041u) << "stored: no time spent on what does not pack";
  size_t smallest = SIZE_MAX;
  for (int i = 0; i < 130; ++i) smallest = std::min(smallest, packed(false));
  EXPECT_LT(smallest, 1000u) << "a probe finds that they pack well again";
  EXPECT_LT(packed(false), 1000u);
}

TEST(StreamCodec, ABrokenPacketBreaksTheStreamForGood) {
  TInflateStream in;
  std::vector<uint8_t> back;
  const uint8_t garbage[] = {0xFF, 0xFF, 0xFF};
  EXPECT_FALSE(in.Unpack(garbage, sizeof garbage, 1 << 20, back));
  TDeflateStream out;
  std::vector<uint8_t> m(100, 7);
  std::vector<uint8_t> packet = out.Pack(m.data(), m.size());
  EXPECT_FALSE(in.Unpack(packet.data(), packet.size(), 1 << 20, back));
}

TEST(StreamCodec, APacketThatUnpacksPastTheLimitIsRefused) {
  TDeflateStream out;
  TInflateStream in;
  std::vector<uint8_t> m(100000, 0), back;
  std::vector<uint8_t> packet = out.Pack(m.data(), m.size());
  EXPECT_LT(packet.size(), 1000u);
  EXPECT_FALSE(in.Unpack(packet.data(), packet.size(), 65536, back));
}

// A host packs what goes to all in one stream that its members share, and what goes to one
// member alone in that member's own: a member moves from one to the other where the one it
// moves to restarts, and the stream it left goes on without it.
TEST(StreamCodec, AReceiverMovesBetweenStreamsWhereTheOneItMovesToRestarts) {
  TDeflateStream own, shared;
  TInflateStream in;
  std::mt19937 random(7);
  struct TStep {
    bool Shared;   // the receiver takes the shared stream's packets, else its own
    bool Restart;  // the stream restarts first (it must, when the receiver moves to it)
    size_t Size;
    bool Fresh;
    int Count;
  } steps[] = {{false, false, 563, false, 20}, {true, true, 563, false, 30},
               {true, true, 563, true, 5},  // another member joined: it restarts again
               {false, true, 24041, true, 3}, {true, true, 24041, false, 10},
               {false, true, 12, false, 70},  {true, true, 0, false, 2},
               {true, false, 9000, true, 4}};
  for (size_t s = 0; s < std::size(steps); ++s) {
    const TStep& step = steps[s];
    TDeflateStream& taken = step.Shared ? shared : own;
    TDeflateStream& other = step.Shared ? own : shared;
    if (step.Restart) taken.Restart();
    for (int i = 0; i < step.Count; ++i) {
      std::vector<uint8_t> unseen = Message(step.Size + 1, step.Fresh, random);
      other.Pack(unseen.data(), unseen.size());  // to the other members, or nobody
      std::vector<uint8_t> m = Message(step.Size, step.Fresh, random);
      std::vector<uint8_t> packet = taken.Pack(m.data(), m.size()), back;
      ASSERT_TRUE(in.Unpack(packet.data(), packet.size(), 1 << 20, back)) << s << " #" << i;
      ASSERT_EQ(back, m) << s << " #" << i;
    }
  }
}
