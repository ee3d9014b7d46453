#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Picture slots of the image list: each a picture cut into patterns of one size.
enum : int { SlotPlayers = 0, SlotMap = 1, SlotBombs = 2, SlotExplose = 3, SlotWarrior = 4,
             SlotMonsters = 5, SlotInvul = 6, SlotCount = 7 };

// The fixed layout of one slot: pattern size and transparent key colour.
struct TSlotLayout {
  const char* Name;     // the slot's item name
  const char* File;     // picture loaded at start-up
  int PatternWidth;     // pixels
  int PatternHeight;    // pixels
  bool Transparent;     // key-colour pixels stay undrawn
  uint32_t KeyColour;   // 0xRRGGBB
};
extern const TSlotLayout SlotLayouts[SlotCount];

// Seven picture slots. A picture is cut into patterns numbered row by row; the drawable
// patterns are rebuilt from the picture when the surface is initialised (or on request).
class IImageList {
 public:
  virtual ~IImageList() = default;
  // Loads a picture file into a slot; throws std::runtime_error with the loader's text.
  virtual void LoadPicture(int slot, const std::string& file) = 0;
  // Builds the drawable patterns of one slot from its picture.
  virtual void Rebuild(int slot) = 0;
  // Builds every slot.
  void RebuildAll() { for (int s = 0; s < SlotCount; ++s) Rebuild(s); }
};

// Colours the game writes text in.
enum class TTextColour : uint8_t { Lime, Red };

// The font of the surface's text canvas; it keeps what the last drawing step set.
struct TCanvasFont {
  TTextColour Colour = TTextColour::Lime;  // text colour
  int Size = 8;                            // points
  bool Bold = false;                       // style
};

// The drawing surface: a back buffer shown on Flip.
class IDrawSurface {
 public:
  virtual ~IDrawSurface() = default;
  std::function<void()> OnInitialize;  // runs after every initialisation
  std::function<void()> OnFinalize;    // runs after every finalisation

  // Creates the surface at the current size, rebuilds the patterns, then OnInitialize.
  void Initialize();
  // Releases the surface (when initialised), then OnFinalize.
  void Finalize();
  bool Initialized() const { return initialized_; }
  // Whether drawing is possible now (initialised and not lost).
  virtual bool CanDraw() const { return initialized_; }

  // Surface size in pixels, used from the next initialisation.
  virtual void SetSurfaceSize(int width, int height) { width_ = width; height_ = height; }
  int SurfaceWidth() const { return width_; }
  int SurfaceHeight() const { return height_; }

  virtual void FillBlack() = 0;
  // Pattern p of slot s with its top-left corner at (x, y); missing ones draw nothing.
  virtual void Draw(int slot, int pattern, int x, int y) = 0;
  // Text in the canvas font, clear brush, top-left corner at (x, y). The bytes are in the
  // Cyrillic code page 1251 (0xE1 and 0xCF are letters of it).
  virtual void TextOut(int x, int y, const std::string& bytes) = 0;
  // Shows the back buffer.
  virtual void Flip() = 0;

  TCanvasFont Font;  // the canvas font, kept between text drawings

 protected:
  virtual void DoInitialize() = 0;
  virtual void DoFinalize() = 0;

 private:
  bool initialized_ = false;
  int width_ = 601;
  int height_ = 269;
};
