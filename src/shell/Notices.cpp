// The notices of members that came and went, folded into one text while a notice is up.
#include <algorithm>
#include <string>

#include "shell/shell.h"

TMemberNotices Notices;

namespace {
// "Ann", "Ann and Bob", "Ann, Bob and Cid", "Ann, Bob and 3 others"; `first` may know fewer
// names than `count` once a watcher left the group ("Ann, Cid and one other").
std::string NamesOf(const std::vector<std::string>& first, int count) {
  const size_t known = std::min(first.size(), static_cast<size_t>(count));
  std::vector<std::string> names(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(known));
  if (static_cast<int>(known) < count) {
    if (names.size() > 2) names.resize(2);
    const int others = count - static_cast<int>(names.size());
    names.push_back(others == 1 ? "one other" : std::to_string(others) + " others");
  }
  std::string text = names[0];
  for (size_t i = 1; i < names.size(); ++i)
    text += (i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

// One more name in a group.
void Append(std::vector<std::string>& first, int& count, const std::string& name) {
  if (first.size() < 3) first.push_back(name);
  ++count;
}

// "Ann connected." after what the text holds so far.
void Say(std::string& text, const std::string& sentence) {
  if (!text.empty()) text += ' ';
  text += sentence;
}
}  // namespace

void TMemberNotices::Add(const std::string& name, bool joined) {
  TGroup& group = joined ? joined_ : left_;
  Append(group.First, group.Count, name);
}

// A watcher among the first names connected leaves them (one among the others stays counted).
void TMemberNotices::AddWatcher(const std::string& name) {
  auto it = std::find(joined_.First.begin(), joined_.First.end(), name);
  if (it != joined_.First.end()) {
    joined_.First.erase(it);
    --joined_.Count;
  }
  Append(watching_.First, watching_.Count, name);
}

std::string TMemberNotices::Text() const {
  std::string text;
  if (joined_.Count > 0) Say(text, NamesOf(joined_.First, joined_.Count) + " connected.");
  if (watching_.Count > 0)
    Say(text, NamesOf(watching_.First, watching_.Count) +
                  (watching_.Count == 1 ? " is watching." : " are watching."));
  if (left_.Count > 0) Say(text, NamesOf(left_.First, left_.Count) + " disconnected.");
  return text;
}

void TMemberNotices::Clear() { joined_ = watching_ = left_ = TGroup{}; }
