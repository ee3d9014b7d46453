#include "platform/sdl/SdlGamepads.h"

#include <optional>

#include "platform/sdl/SdlLibrary.h"

namespace {
constexpr Uint32 PadSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK;

// The game's name of an SDL controller button; none for the buttons it ignores.
std::optional<TPadControl> ControlOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return TPadControl::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return TPadControl::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return TPadControl::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return TPadControl::DpadRight;
    case SDL_CONTROLLER_BUTTON_A:
      return TPadControl::A;
    case SDL_CONTROLLER_BUTTON_B:
      return TPadControl::B;
    case SDL_CONTROLLER_BUTTON_START:
      return TPadControl::Start;
    default:
      return std::nullopt;
  }
}

// The game's name of an SDL controller axis; only the left stick counts.
std::optional<TPadControl> AxisOf(Uint8 axis) {
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) return TPadControl::StickX;
  if (axis == SDL_CONTROLLER_AXIS_LEFTY) return TPadControl::StickY;
  return std::nullopt;
}
}  // namespace

TSdlGamepads::TSdlGamepads() {
  const TSdlCalls* sdl = Sdl();
  started_ = sdl && sdl->InitSubSystem(PadSubsystems) == 0;
}

TSdlGamepads::~TSdlGamepads() {
  if (!started_) return;
  for (auto& [id, pad] : open_) Sdl()->GameControllerClose(pad);
  Sdl()->QuitSubSystem(PadSubsystems);
}

bool TSdlGamepads::Poll(TPadEvent& event) {
  if (!started_) return false;
  const TSdlCalls* sdl = Sdl();
  for (SDL_Event e; sdl->PollEvent(&e);) {
    switch (e.type) {
      case SDL_CONTROLLERDEVICEADDED: {  // `which` is the device index here
        SDL_GameController* pad = sdl->GameControllerOpen(e.cdevice.which);
        if (!pad) break;
        int32_t id = sdl->JoystickInstanceID(sdl->GameControllerGetJoystick(pad));
        if (open_.count(id)) {  // announced twice: keep the first handle
          sdl->GameControllerClose(pad);
          break;
        }
        open_[id] = pad;
        event = {TPadEvent::Added, id};
        return true;
      }
      case SDL_CONTROLLERDEVICEREMOVED: {  // `which` is the instance id
        auto it = open_.find(e.cdevice.which);
        if (it == open_.end()) break;
        sdl->GameControllerClose(it->second);
        open_.erase(it);
        event = {TPadEvent::Removed, e.cdevice.which};
        return true;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (auto control = ControlOf(e.cbutton.button)) {
          event = {TPadEvent::Control, e.cbutton.which, *control, e.cbutton.state};
          return true;
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (auto control = AxisOf(e.caxis.axis)) {
          event = {TPadEvent::Control, e.caxis.which, *control, e.caxis.value};
          return true;
        }
        break;
      default:
        break;  // other devices' events are of no use to the game
    }
  }
  return false;
}
