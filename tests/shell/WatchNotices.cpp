// The notice of members coming and going tells those who only watch apart, folding a
// watcher's "connected" into its "is watching".
#include <gtest/gtest.h>

#include "shell/shell.h"

// Joined names that also watch drop out of the "connected" part. Up to two names are written out
// and the rest counted: four joined less the watcher Bob leaves three, so "Ann, Cid and one
// other".
TEST(WatchNotices, WatchersAreToldApartAndFoldedIntoTheNotice) {
  struct TCase {
    std::vector<std::string> Joined, Watching, Left;
    const char* Text;
  } cases[] = {
      {{"Dee"}, {"Dee"}, {}, "Dee is watching."},
      {{"Ann", "Dee"}, {"Dee"}, {}, "Ann connected. Dee is watching."},
      {{}, {"Dee", "Eve"}, {"Fay"}, "Dee and Eve are watching. Fay disconnected."},
      {{"Ann", "Bob", "Cid", "Dee"},
       {"Bob"},
       {},
       "Ann, Cid and one other connected. Bob is watching."},
      {{"Ann", "Bob", "Cid", "Dee", "Eve"},
       {"Ann", "Bob"},
       {},
       "Cid and 2 others connected. Ann and Bob are watching."},
      {{}, {"A", "B", "C", "D"}, {}, "A, B and 2 others are watching."},
  };
  for (const TCase& c : cases) {
    TMemberNotices n;
    // Joins are added before watchers, so AddWatcher meets names already noted as connected. The
    // text runs connected, watching, disconnected.
    for (const std::string& name : c.Joined) n.Add(name, true);
    for (const std::string& name : c.Watching) n.AddWatcher(name);
    for (const std::string& name : c.Left) n.Add(name, false);
    EXPECT_EQ(n.Text(), c.Text);
    // Clearing has to empty all three groups, or old names would return in the next notice.
    n.Clear();
    EXPECT_EQ(n.Text(), "");
  }
}
