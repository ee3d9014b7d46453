#pragma once
// One player's machine: a copy of the built game on an X display of its own, in a game folder
// of its own (the pictures and a settings file made for it), driven with xdotool as a player
// drives it and looked at with screenshots and with the replay it records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "match/ReplayReader.h"
#include "net/Frame.h"
#include "net/Providers.h"
#include "settings/settings.h"
#include "xplay/XDisplay.h"

// Pixels as RGB bytes, row by row.
struct TPicture {
  int Width = 0, Height = 0;
  std::string Rgb;
  bool Empty() const { return Width <= 0 || Height <= 0; }
  // Written as a PPM file, to look at when a test fails.
  void Save(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << Width << ' ' << Height << "\n255\n" << Rgb;
  }
  // The part of it at (x, y), w x h; empty when it does not fit.
  TPicture Crop(int x, int y, int w, int h) const {
    TPicture part;
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > Width || y + h > Height) return part;
    part.Width = w, part.Height = h;
    for (int row = y; row < y + h; ++row) part.Rgb.append(Rgb, (row * Width + x) * 3, w * 3);
    return part;
  }
  // How many pixels differ from `other` (all of them when the sizes differ).
  int DifferentPixels(const TPicture& other) const {
    if (Width != other.Width || Height != other.Height) return std::max(Width * Height, 1);
    int count = 0;
    for (size_t at = 0; at + 2 < Rgb.size(); at += 3)
      count += Rgb.compare(at, 3, other.Rgb, at, 3) != 0;
    return count;
  }
  // How many different colours it holds, up to `enough`: a drawn arena has many, a blank one 1.
  int Colours(int enough) const {
    std::vector<std::string> seen;
    for (size_t at = 0; at + 2 < Rgb.size() && static_cast<int>(seen.size()) < enough; at += 97)
      if (std::find(seen.begin(), seen.end(), Rgb.substr(at, 3)) == seen.end())
        seen.push_back(Rgb.substr(at, 3));
    return static_cast<int>(seen.size());
  }
  // How many pixels are exactly of colour (r, g, b).
  int PixelsOf(uint8_t r, uint8_t g, uint8_t b) const {
    int count = 0;
    for (size_t at = 0; at + 2 < Rgb.size(); at += 3)
      count += static_cast<uint8_t>(Rgb[at]) == r && static_cast<uint8_t>(Rgb[at + 1]) == g &&
               static_cast<uint8_t>(Rgb[at + 2]) == b;
    return count;
  }
  // How many pixels of the part at (x, y), w x h, are nearly black (a check mark's strokes).
  int DarkPixels(int x, int y, int w, int h) const {
    const TPicture part = Crop(x, y, w, h);
    int count = 0;
    for (size_t at = 0; at + 2 < part.Rgb.size(); at += 3)
      count += static_cast<uint8_t>(part.Rgb[at]) < 64 &&
               static_cast<uint8_t>(part.Rgb[at + 1]) < 64 &&
               static_cast<uint8_t>(part.Rgb[at + 2]) < 64;
    return count;
  }
};

// Where a player stands in a frame of a replay.
struct TSpot {
  int X = 0, Y = 0;
  bool operator==(const TSpot&) const = default;
};

class TGameCopy {
 public:
  // The game's window before its first round: the designed client area under the menu bar.
  static constexpr int DesignHeight = 161;
  static constexpr int CellPixels = 32;

  // Machine `name`: a display and a folder testDir/name with the shipped pictures and settings,
  // set to the loopback provider and the session "Xmas".
  TGameCopy(const std::string& name, const std::filesystem::path& testDir)
      : dir_(testDir / name), display_(testDir) {
    std::filesystem::create_directories(dir_);
    for (const auto& entry : std::filesystem::directory_iterator(OF_SOURCE_DIR "/assets"))
      if (entry.path().extension() == ".bmp")
        std::filesystem::copy_file(entry.path(), dir_ / entry.path().filename());
    ReadSettingsFile(OF_SOURCE_DIR "/assets/fulm.ini", Settings);
    Settings.DefaultProvider.Set(ProviderNames()[1]);
    Settings.SessionName.Set("Xmas");
    Settings.NetPlayerName.Set(name);
  }
  ~TGameCopy() { Stop(); }
  TGameCopy(const TGameCopy&) = delete;
  TGameCopy& operator=(const TGameCopy&) = delete;

  TGameSettings Settings;  // written as its fulm.ini when it starts

  bool HasDisplay() const { return display_.Number() != 0; }
  const TXDisplay& Display() const { return display_; }

  // Starts the game on game port `port` with the further options `args` and waits until its
  // window is up; false when it never came.
  bool Start(uint16_t port, const std::vector<std::string>& args = {}) {
    WriteSettingsFile((dir_ / "fulm.ini").string(), Settings);
    std::vector<std::string> line = {
        "/usr/bin/env",
        "-C",
        dir_.string(),
        "DISPLAY=" + display_.Name(),
        "QT_QPA_PLATFORM=xcb",
        "QT_XCB_GL_INTEGRATION=none",
        "SDL_AUDIODRIVER=dummy",
        "ASAN_OPTIONS=detect_leaks=0",  // the desktop's libraries leak at exit
        OF_BINARY_DIR "/orbafulm",
        "--port",
        std::to_string(port)};
    line.insert(line.end(), args.begin(), args.end());
    game_ = std::make_unique<TProcess>(
        line, (dir_ / ("game" + std::to_string(++runs_) + ".err")).string());
    window_.clear();
    const auto asked = std::chrono::steady_clock::now();
    WaitFor([&] { return !(window_ = FindMainWindow()).empty(); }, 15000);
    std::printf("xplay: %s's window up in %lld ms\n", Settings.NetPlayerName.Str().c_str(),
                MsSince(asked));
    const int height = Geometry(window_).second;
    menuHeight_ = height - DesignHeight;
    return !window_.empty() && menuHeight_ > 0;
  }
  // Closes the game as the desktop asks a program to (SIGTERM): it leaves its session. A
  // sanitizer's finding in the game (the sanitizer build) fails the test.
  void Stop() {
    if (!game_) return;
    game_->Stop(5000);
    game_.reset();
    std::ifstream in(dir_ / ("game" + std::to_string(runs_) + ".err"));
    for (std::string line; std::getline(in, line);)
      EXPECT_TRUE(line.find("Sanitizer") == std::string::npos &&
                  line.find("runtime error:") == std::string::npos)
          << Settings.NetPlayerName.Str() << "'s game: " << line;
  }
  bool Running() const { return game_ && game_->Pid() > 0; }

  // The main window's title and the active window's.
  std::string Title() const { return Trim(display_.Run("xdotool getwindowname " + window_)); }
  std::string ActiveTitle() const {
    return Trim(display_.Run("xdotool getactivewindow getwindowname"));
  }
  std::string ActiveWindow() const { return Trim(display_.Run("xdotool getactivewindow")); }
  bool MainWindowActive() const { return ActiveWindow() == window_; }
  // Makes the main window the active one (as a click on it does).
  void Activate() const { display_.Run("xdotool windowactivate --sync " + window_); }

  // Presses keys in the active window (xdotool's names: "alt+g", "Return", "Down").
  void Keys(const std::string& keys) const { display_.Run("xdotool key --delay 80 " + keys); }
  void KeyDown(const std::string& key) const { display_.Run("xdotool keydown " + key); }
  void KeyUp(const std::string& key) const { display_.Run("xdotool keyup " + key); }
  void Type(const std::string& text) const {
    display_.Run("xdotool type --delay 30 '" + text + "'");
  }
  // Opens menu `menu` of the menu bar (0 Game, 1 FPS, 2 Net Options) with the keyboard and
  // chooses its item `item` (0 the first).
  void Choose(int menu, int item) const {
    Keys("alt+g");
    std::string moves;
    for (int i = 0; i < menu; ++i) moves += " Right";
    for (int i = 0; i < item; ++i) moves += " Down";
    Keys(moves + " Return");
  }
  // Game -> Start, then Enter: the way every round of the game begins.
  void StartRound() const {
    Activate();
    Choose(0, 0);
    Keys("Return");
  }
  // Waits for the notice box of a member who came or went outside a round, then presses OK on
  // every box until the main window is the active one again; false when none came.
  bool DismissNotice() const {
    if (!WaitFor([&] { return NoticeActive(); }, 5000)) return false;
    return WaitFor(
        [&] {
          if (NoticeActive()) Keys("Return");
          return MainWindowActive();
        },
        5000);
  }
  // A box of the game's (titled as the game) has the keyboard, not the main window.
  bool NoticeActive() const {
    const std::string active = ActiveWindow();
    return !active.empty() && active != window_ &&
           Trim(display_.Run("xdotool getwindowname " + active)) == "OrbaFulm";
  }

  // The whole main window as it shows now, and the arena of w x h cells in it.
  TPicture Window() const { return Grab(window_); }
  TPicture Arena(int w, int h) const {
    return Window().Crop(0, menuHeight_, w * CellPixels, h * CellPixels);
  }
  // The popup of the Net Options menu as it shows when opened; closed again after.
  TPicture NetMenu() const {
    Keys("alt+g Right Right");
    std::string popup;
    WaitFor([&] { return !(popup = Popup()).empty(); }, 3000);
    TPicture shot = popup.empty() ? TPicture{} : Grab(popup);
    Keys("Escape Escape");
    return shot;
  }
  // The main window's client size.
  std::pair<int, int> WindowSize() const { return Geometry(window_); }
  // Where the main window's client area lies on the screen, as an X geometry "WxH+X+Y".
  std::string WindowPlace() const {
    const auto [w, h] = Geometry(window_);
    const auto [x, y] = Field(window_, "X", "Y");
    return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" +
           std::to_string(y);
  }

  // The replay this copy records of its match (a server's or a local game's), read as it is now.
  TReplay Replay() const {
    std::filesystem::path newest;
    if (std::filesystem::exists(dir_ / "replays"))
      for (const auto& entry : std::filesystem::directory_iterator(dir_ / "replays"))
        if (entry.path().extension() == ".ofreplay" && entry.path() > newest) newest = entry.path();
    return newest.empty() ? TReplay{} : ReadReplayFile(newest.string());
  }
  // Waits until the replay holds `frames` more frames than now: the game's time, not the
  // clock's, since a busy machine draws fewer a second; false when they did not come in 10 s.
  bool WaitFrames(size_t frames) const {
    const size_t until = Replay().Frames.size() + frames;
    return WaitFor([&] { return Replay().Frames.size() >= until; }, 10000);
  }
  // Where `slot` stands in the last frame recorded so far; (0, 0) before any.
  TSpot Spot(int slot) const { return SpotIn(Replay(), slot); }
  static TSpot SpotIn(const TReplay& replay, int slot, size_t frame = SIZE_MAX) {
    if (replay.Frames.empty()) return {};
    const size_t at = std::min(frame, replay.Frames.size() - 1);
    TFrameHead head;
    std::memcpy(&head, replay.Payload(at), sizeof head);
    return {head.PlayerView[slot].X, head.PlayerView[slot].Y};
  }

 private:
  static std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
  }
  // The game's one main window: the first visible window named OrbaFulm (before any box).
  std::string FindMainWindow() const {
    std::istringstream ids(display_.Run("xdotool search --onlyvisible --name '^OrbaFulm$'"));
    std::string id, found;
    int count = 0;
    while (ids >> id) found = id, ++count;
    return count == 1 ? found : "";
  }
  // An override-redirect window of the game that shows now: a menu's popup.
  std::string Popup() const {
    std::istringstream ids(display_.Run("xdotool search --onlyvisible --class orbafulm"));
    for (std::string id; ids >> id;)
      if (id != window_ &&
          display_.Run("xwininfo -id " + id).find("Override Redirect State: yes") !=
              std::string::npos)
        return id;
    return "";
  }
  std::pair<int, int> Geometry(const std::string& id) const { return Field(id, "WIDTH", "HEIGHT"); }
  // Two numbers of xdotool's account of a window, as (first, second).
  std::pair<int, int> Field(const std::string& id, const std::string& first,
                            const std::string& second) const {
    std::istringstream shell(display_.Run("xdotool getwindowgeometry --shell " + id));
    int a = 0, b = 0;
    for (std::string line; std::getline(shell, line);) {
      if (line.rfind(first + "=", 0) == 0) a = std::stoi(line.substr(first.size() + 1));
      if (line.rfind(second + "=", 0) == 0) b = std::stoi(line.substr(second.size() + 1));
    }
    return {a, b};
  }
  // A window's pixels, as the X server has them.
  TPicture Grab(const std::string& id) const {
    TPicture shot;
    if (id.empty()) return shot;
    std::tie(shot.Width, shot.Height) = Geometry(id);
    shot.Rgb = display_.Run("import -window " + id + " -depth 8 rgb:-");
    if (shot.Rgb.size() != static_cast<size_t>(shot.Width) * shot.Height * 3) shot = {};
    return shot;
  }

  std::filesystem::path dir_;
  TXDisplay display_;
  std::unique_ptr<TProcess> game_;
  std::string window_;  // the main window's X id
  int menuHeight_ = 0;  // the menu bar's height in the window
  int runs_ = 0;        // games started in this folder
};
