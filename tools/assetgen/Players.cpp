/*
 * Builds the picture of player figures from PlayerColour, painting each pattern apart so that some
 * can be tinted before going into the sheet.
 */
#include "AssetGen.h"
#include "Bomber.h"
#include "Effects.h"
#include "Sheet.h"
#include "platform/Surface.h"

QColor PlayerColour(int player) {
  static const QColor colours[4] = {QColor(226, 52, 48), QColor(48, 112, 232), QColor(52, 178, 72),
                                    QColor(246, 200, 36)};
  // The mask wraps larger numbers, so 5 gives colour 1.
  return colours[player & 3];
}

// Row r of the picture is one set: players 0..3 ordinary, then their Monster forms.
QImage PlayersPicture() {
  const TSlotLayout& slot = SlotLayouts[SlotPlayers];
  TSheet sheet(slot.PatternWidth, slot.PatternHeight, 20, 160);
  for (int n = 0; n < 160; ++n) {
    // Pattern 126 is column 6 of row 6: pose group 1, frame 1, third colour, Monster form.
    const TFigurePose pose{(n % 20) / 5, n % 5, n >= 80};
    const QColor colour = PlayerColour((n / 20) % 4);
    QImage figure = RenderPattern(32, 32, [&](QPainter& p) { DrawBomber(p, colour, pose); });
    if (pose.Frame == 4) figure = Frosted(figure);
    sheet.Put(n, figure);
  }
  return sheet.Keyed(slot.KeyColour);
}
