// The notices of members that came and went, folded into one text while a notice is up.
#include <string>

#include "shell/shell.h"

TMemberNotices Notices;

namespace {
// "Ann", "Ann and Bob", "Ann, Bob and Cid", "Ann, Bob and 3 others".
std::string NamesOf(const std::vector<std::string>& first, int count) {
  if (count == 1) return first[0];
  if (count == 2) return first[0] + " and " + first[1];
  const std::string rest = count == 3 ? first[2] : std::to_string(count - 2) + " others";
  return first[0] + ", " + first[1] + " and " + rest;
}
}  // namespace

void TMemberNotices::Add(const std::string& name, bool joined) {
  TGroup& group = joined ? joined_ : left_;
  if (group.First.size() < 3) group.First.push_back(name);
  ++group.Count;
}

std::string TMemberNotices::Text() const {
  std::string text;
  if (joined_.Count > 0) text = NamesOf(joined_.First, joined_.Count) + " connected.";
  if (left_.Count > 0) {
    if (!text.empty()) text += ' ';
    text += NamesOf(left_.First, left_.Count) + " disconnected.";
  }
  return text;
}

void TMemberNotices::Clear() { joined_ = left_ = TGroup{}; }
