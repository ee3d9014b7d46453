/*
 * Turns "--key value" arguments into a map and checks it, each step giving back an error text that
 * is empty when fine. ReadPairs comes first, since MissingOptions and NumberOption look only at
 * the map it fills.
 */
#include "Options.h"

#include <iostream>

#include "match/Script.h"

int Fail(const std::string& message) {
  std::cerr << "orbafulm-sim: " << message << "\n";
  return 2;
}

std::string ReadPairs(const std::vector<std::string>& args, const std::set<std::string>& known,
                      TValues& values) {
  // Steps by pairs, so a value is never checked as a key: "--out --seed" names a file "--seed". A
  // key given twice keeps its last value.
  for (size_t i = 0; i < args.size(); i += 2) {
    if (!known.count(args[i])) return "unknown argument " + args[i];
    if (i + 1 >= args.size()) return args[i] + " needs a value";
    values[args[i]] = args[i + 1];
  }
  return "";
}

bool AsksForHelp(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--serve" || args[i] == "--join") continue;  // the two options without value
    if (args[i] == "--help" || args[i] == "-h") return true;
    ++i;  // a value, which may be any text
  }
  return false;
}

std::string MissingOptions(const TValues& values, const std::vector<std::string>& required) {
  std::string missing;
  for (const std::string& key : required)
    if (!values.count(key)) missing += (missing.empty() ? "missing " : ", ") + key;
  return missing;
}

std::string NumberOption(const TValues& values, const std::string& key, uint64_t min, uint64_t max,
                         uint64_t fallback, uint64_t& number) {
  auto it = values.find(key);
  if (it == values.end()) {
    // The fallback skips the range check, so a caller can pass one outside min..max to mark an
    // option not given.
    number = fallback;
    return "";
  }
  if (ParseDecimal(it->second, max, number) && number >= min) return "";
  return key + " must be " + std::to_string(min) + ".." + std::to_string(max);
}
