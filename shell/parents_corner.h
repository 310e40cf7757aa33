// The parents' corner on the main menu: a small button ("parentsButton",
// top right beside the mute switch) that opens the adult gate, and behind it
// the parents' panel ("parentsPanel"):
//   - music and effects volumes ("musicVolume", "effectsVolume", each with
//     "...Down" and "...Up" buttons in steps of kVolumeStep and a "...Value"
//     text), applied at once and kept in the save (keys kMusicVolumeKey and
//     kEffectsVolumeKey, floats 0 to 1);
//   - "resetProgressButton", which asks again ("resetConfirm": "resetConfirmButton"
//     or "resetCancelButton"); confirmed, the save is copied aside, a fresh
//     save starts from the boot scene, and the menu then says where the copy
//     went ("parentsNotice", closed by "parentsNoticeOk"); the sound settings
//     (the volumes and the mute switch) are kept;
//   - where the platform keeps copies of the save outside the game (the web
//     version: Services::copies), "keepCopyButton" and "bringBackCopyButton";
//   - the app's version ("appVersion") and a close button ("parentsPanelClose").
// The corner is a canvas of the menu scene ("parentsCorner"), built with it
// and gone with it.
#pragma once

#include <string>

#include "engine/store/store.h"

namespace eng {
class World;
}

namespace shell {

inline constexpr const char* kMusicVolumeKey = "musicVolume";
inline constexpr const char* kEffectsVolumeKey = "effectsVolume";
inline constexpr float kVolumeSteps = 10.0f;  // from silence to full
inline constexpr float kVolumeStep = 1.0f / kVolumeSteps;

// A saved volume, read safely: a missing or damaged value (text, NaN) is full
// volume; anything else is clamped to 0..1.
float savedVolume(const eng::Store& store, const char* key);
// The saved volumes into the world's AudioClips (at every launch).
void applySavedVolumes(eng::World& world);
// Sets, saves and applies one volume (kMusicVolumeKey or kEffectsVolumeKey).
void setVolume(eng::World& world, const char* key, float volume);

struct ResetResult {
  bool reset = false;
  std::string backupPath;  // "" when the save is kept in memory only
  std::string message;     // for the parent: where the copy went, or why nothing was reset
};

// Copies the save aside and clears it (keeping the parents' volumes), in one
// transaction; nothing is cleared when the copy failed. A memory store is
// just cleared. Then the game starts afresh from the boot scene at the start
// of the next frame, and the next menu shows the message.
ResetResult resetProgress(eng::World& world);

// Builds the corner on the menu (called by the menu's builder).
void buildParentsCorner(eng::World& world);

}  // namespace shell
