#pragma once
// A clean game on spy platform pieces, with a small open arena and settings for it.
#include <gtest/gtest.h>

#include <cstring>

#include "arena/arena.h"
#include "monsters/monsters.h"
#include "platform/Random.h"
#include "players/players.h"
#include "support/CleanGame.h"

class GameFixture : public CleanGame {
 protected:
  void SetUp() override {
    CleanGame::SetUp();
    UsePlainStartValues();
    Settings.ArenaWidth = 7;
    Settings.ArenaHeight = 7;
    Settings.MonsterCount = -1;
    Settings.MapPicture.Set("map2.bmp");
    const uint8_t keys[6] = {3, 2, 0, 1, 5, 4};  // Up, Down, Left, Right, Space, Enter
    std::memcpy(Settings.PlayerKeys[0], keys, 6);
  }

  // Enables the first n players.
  void EnablePlayers(int n) {
    for (int i = 0; i < 4; ++i) Settings.PlayerEnabled[i] = i < n;
  }
  // Start and Enter: a round ready to play.
  void StartPlaying() {
    StartMatch();
    WindowKeyPress(VK_RETURN);
  }
  // The records of the current draw list whose image is `image`.
  std::vector<TDrawRecord> RecordsOf(int image) const {
    std::vector<TDrawRecord> out;
    for (int i = 0; i < DrawCount; ++i)
      if (FrameBuffer.DrawList[i].Image == image) out.push_back(FrameBuffer.DrawList[i]);
    return out;
  }
};
