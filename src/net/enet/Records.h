#pragma once
// The session layer's own records, one per packet inside each connection's stream: how a
// member joins, how the host tells the others, and the game's messages with their sender.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class TRecordType : uint8_t {
  Hello = 1,    // member -> host: the session it wants and its player name
  Welcome = 2,  // host -> member: its identifier and the members already there
  Joined = 3,   // host -> members: a member came
  Left = 4,     // host -> members: a member went
  Data = 5,     // a game message: from the host with its sender, to the host for all
  // A session with a password: the host's challenge to a member that said hello, the member's
  // answer with a challenge of its own, and the host's answer to that before the welcome.
  Challenge = 6,  // host -> member: the host's challenge
  Answer = 7,     // member -> host: the member's challenge, then its proof
  Proof = 8,      // host -> member: the host's proof
};

// One member in a record.
struct TMemberEntry {
  uint32_t Id = 0;
  std::string Name;
};

// A record, whichever its type; the fields its type does not use stay empty.
struct TRecord {
  TRecordType Type = TRecordType::Data;
  std::string Session;               // Hello
  TMemberEntry Member;               // Hello (name), Welcome (yours), Joined, Left (id), Data
  std::vector<TMemberEntry> Others;  // Welcome: the members already there, host first, then
                                     // the new member itself with the name it has there
  std::vector<uint8_t> Bytes;        // Data: the message; Challenge, Answer, Proof: their bytes
};

// The bytes of a record. Names longer than 255 bytes are cut.
std::vector<uint8_t> EncodeRecord(const TRecord& record);
// The record in `bytes`, or nothing when they are not a whole, valid record.
std::optional<TRecord> DecodeRecord(const std::vector<uint8_t>& bytes);
