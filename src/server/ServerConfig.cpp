// The server's values: each checked by one table of keys, whether it came from the file or
// the command line.
#include "server/ServerConfig.h"

#include <charconv>
#include <functional>
#include <map>

const char* const ServerUsage =
    "usage: orbafulm-server [--config FILE] [--session NAME] [--port N] [--settings FILE]\n"
    "         [--bots LEVEL]\n"
    "Hosts matches around the clock with no window: computer players fill the slots nobody\n"
    "steers. Without --config and options it serves fulm.ini of the current folder as the\n"
    "session \"OrbaFulm\" on port 26410. The README's \"Dedicated server\" has the file.";

namespace {
// A shorter lease would have the router asked all the time.
constexpr int64_t MinPortLeaseSeconds = 10;

// A whole number in min..max; an error text, empty when fine.
std::string Whole(const std::string& key, const std::string& text, int64_t min, int64_t max,
                  int64_t& out) {
  int64_t n = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading space or plus sign and stops at the first character that is no
  // digit, so "80x" leaves stop short of end and is refused. A number too big for 64 bits comes
  // back as an error. In each of these cases out keeps its old value.
  const auto [stop, error] = std::from_chars(text.data(), end, n);
  if (text.empty() || error != std::errc() || stop != end || n < min || n > max)
    return key + " must be a whole number " + std::to_string(min) + ".." + std::to_string(max) +
           ", not \"" + text + "\"";
  out = n;
  return "";
}

// A yes or no.
std::string Flag(const std::string& key, const std::string& text, bool& out) {
  // The comma sets out first and then returns the empty text that means success. The match is
  // exact, so "True" is an error.
  if (text == "true" || text == "1" || text == "yes") return out = true, "";
  if (text == "false" || text == "0" || text == "no") return out = false, "";
  return key + " must be true or false, not \"" + text + "\"";
}

// A computer level by name or number.
std::string Level(const std::string& text, uint8_t& out) {
  const std::map<std::string, uint8_t> levels = {{"easy", BotEasy},     {"1", BotEasy},
                                                 {"normal", BotNormal}, {"2", BotNormal},
                                                 {"hard", BotHard},     {"3", BotHard}};
  auto it = levels.find(text);
  if (it == levels.end()) return "Bots must be easy, normal or hard, not \"" + text + "\"";
  out = it->second;
  return "";
}

// A text that must not be empty.
std::string Text(const std::string& key, const std::string& text, std::string& out) {
  if (text.empty()) return key + " must not be empty";
  out = text;
  return "";
}

// A number field set through Whole.
std::function<std::string(const std::string&, TServerConfig&)> Number(
    const char* key, int64_t min, int64_t max, int32_t TServerConfig::*field) {
  // The setter outlives this call inside the map, so it holds copies of the bounds and of the
  // member pointer. The key is copied only as a pointer, which is enough for the string literals
  // passed in below.
  return [=](const std::string& v, TServerConfig& c) {
    int64_t n;
    std::string e = Whole(key, v, min, max, n);
    // Narrowing loses nothing as long as the bounds fit 32 bits; the largest given below is
    // 600000.
    if (e.empty()) c.*field = static_cast<int32_t>(n);
    return e;
  };
}

using TSetter = std::function<std::string(const std::string&, TServerConfig&)>;

// Every key of the server file, as written there.
const std::map<std::string, TSetter>& Keys() {
  // Built on the first call and shared from then on. A setter writes its field only once the value
  // has passed, so a refused value leaves the config as it was.
  static const std::map<std::string, TSetter> keys = {
      {"Session", [](auto& v, auto& c) { return Text("Session", v, c.Session); }},
      {"Name", [](auto& v, auto& c) { return Text("Name", v, c.Name); }},
      {"Port",
       [](auto& v, auto& c) {
         int64_t n;
         // The range must stay within 16 bits for the cast below, and it keeps out port 0.
         std::string e = Whole("Port", v, 1, 65535, n);
         if (e.empty()) c.Port = static_cast<uint16_t>(n);
         return e;
       }},
      {"Provider",
       [](auto& v, auto& c) {
         if (v != "udp" && v != "loopback")
           return "Provider must be udp or loopback, not \"" + v + "\"";
         c.Provider = v;
         return std::string();
       }},
      {"Settings", [](auto& v, auto& c) { return Text("Settings", v, c.Settings); }},
      {"Bots", [](auto& v, auto& c) { return Level(v, c.BotLevel); }},
      {"Points", Number("Points", 1, 1000, &TServerConfig::WinPoints)},
      {"MinPlayers", Number("MinPlayers", 0, 4, &TServerConfig::MinPlayers)},
      {"ScorePauseMs", Number("ScorePauseMs", 0, 600000, &TServerConfig::ScorePauseMs)},
      {"RoundSeconds", Number("RoundSeconds", 0, 86400, &TServerConfig::RoundSeconds)},
      {"Welcome",
       [](auto& v, auto& c) {
         // An empty text passes, and the server then greets nobody. The length is counted in
         // bytes.
         if (v.size() > 200) return std::string("Welcome must be at most 200 characters");
         c.Welcome = v;
         return std::string();
       }},
      {"RecordReplays", [](auto& v, auto& c) { return Flag("RecordReplays", v, c.RecordReplays); }},
      {"OpenPort", [](auto& v, auto& c) { return Flag("OpenPort", v, c.OpenPort); }},
      {"PortLeaseSeconds",
       Number("PortLeaseSeconds", MinPortLeaseSeconds, 86400, &TServerConfig::PortLeaseSeconds)},
      {"StunServer",
       [](auto& v, auto& c) {
         std::string host;
         uint16_t port = 0;
         // An empty value skips the parse, since it means that no STUN server is asked. Otherwise
         // host and port are split only to check them, and the text is stored as written.
         if (!v.empty())
           if (std::string e = SplitHostAndPort(v, host, port); !e.empty())
             return "StunServer: " + e;
         c.StunServer = v;
         return std::string();
       }},
  };
  return keys;
}
}  // namespace

TPortRequest PortRequestOf(const TServerConfig& config) {
  TPortRequest request;
  request.Port = config.Port;
  // The setter's lower bound keeps the lease positive, so the cast to unsigned does not wrap.
  request.LeaseSeconds = static_cast<uint32_t>(config.PortLeaseSeconds);
  request.StunServer = config.StunServer;
  return request;
}

std::string SetServerValue(const std::string& key, const std::string& value,
                           TServerConfig& config) {
  auto it = Keys().find(key);
  if (it == Keys().end()) return "unknown key " + key;
  return it->second(value, config);
}

std::string ReadServerCommandLine(const std::vector<std::string>& args, TServerConfig& config,
                                  bool& help) {
  // Only these four keys can be given on the command line; the others come from the server file.
  const std::map<std::string, std::string> options = {
      {"--session", "Session"}, {"--port", "Port"}, {"--settings", "Settings"}, {"--bots", "Bots"}};
  help = false;
  // Options are gathered first and applied in two passes below, so their order against --config
  // does not matter.
  std::vector<std::pair<std::string, std::string>> given;
  for (size_t i = 0; i < args.size(); ++i) {
    // Help ends the reading before anything is applied, leaving config untouched. It counts only
    // where an option is expected: in "--port --help" the second word is taken as the port's value
    // and refused as no number.
    if (args[i] == "--help" || args[i] == "-h") return help = true, "";
    if (args[i] != "--config" && !options.count(args[i])) return "unknown option " + args[i];
    if (i + 1 >= args.size()) return args[i] + " needs a value";
    given.emplace_back(args[i], args[i + 1]);
    ++i;
  }
  // Files go in first wherever --config stands: with "--port 5000 --config a.ini" the port is 5000
  // even if the file names another. An error returns at once and may leave config half filled,
  // which is why a reread fills a fresh one and keeps the old on failure.
  for (const auto& [option, value] : given)
    if (option == "--config")
      if (std::string e = ReadServerFile(value, config); !e.empty()) return e;
  // Applied in the order given, so the last of a repeated option wins.
  for (const auto& [option, value] : given)
    if (option != "--config")
      if (std::string e = SetServerValue(options.at(option), value, config); !e.empty())
        return option + ": " + e;
  return "";
}
