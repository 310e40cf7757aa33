// The game's sprites, fonts and sounds, found by name in the asset folders.
//
//   kit::UIAssets& assets = kit::UIAssets::of(world);
//   assets.loadAssets(assetRoot);                 // <root>/textures, fonts, sounds
//   float ratio = assets.getSpriteRatio("panel");  // width / height, 0 if unknown
//
// A name is the file name without its extension ("textures/ui/panel.png" is
// "panel"); where two files share a name, the first in path order wins.
// Sprites are PNG files (their pixel size is read from the header); names
// starting with "icon/" are the engine's built-in pictograms, always there,
// square. Fonts are TTF or OTF files. Sounds are WAV files, whose length is
// read and given to the world's eng::AudioClips, and OGG or MP3 files
// (length unknown).
//
// Nothing here fails loudly: a missing folder adds nothing, an unreadable or
// damaged file is skipped, and a name that was not found gives nullptr (or 0
// for a ratio); callers carry on with an empty picture, the default font or
// silence.
//
// Lifetime: one set per world (kit/kit_state.h). Loading again adds only
// files not yet loaded. Returned pointers stay valid until the next load.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class World;
}

namespace kit {

struct SpriteAsset {
  std::string name;
  std::string path;  // empty for a built-in pictogram
  int width = 0;     // pixels
  int height = 0;
  float pixelsPerUnit = 100.0f;  // pixels per world unit when drawn as a world sprite
  bool builtIn = false;
};

struct FontAsset {
  std::string name;
  std::string path;
};

struct SoundAsset {
  std::string name;
  std::string path;
  float seconds = 0.0f;  // 0 when unknown
};

struct AssetFolders {
  std::string textures = "textures";
  std::string fonts = "fonts";
  std::string sounds = "sounds";
};

class UIAssets {
 public:
  // Pixel size of the built-in pictograms.
  static constexpr int kPictogramSize = 128;

  static UIAssets& of(eng::World& world);
  // The game's own asset folder of this build.
  static std::filesystem::path defaultRoot();

  void loadAssets(const std::filesystem::path& root = defaultRoot(), const AssetFolders& folders = {});

  const SpriteAsset* getSprite(std::string_view name) const;
  const FontAsset* getFont(std::string_view name) const;
  const SoundAsset* getClip(std::string_view name) const;
  // Width / height of the sprite; 0 when there is none (or it has no height).
  float getSpriteRatio(std::string_view name) const;

  const std::vector<SpriteAsset>& sprites() const { return sprites_; }
  const std::vector<FontAsset>& fonts() const { return fonts_; }
  const std::vector<SoundAsset>& sounds() const { return sounds_; }

 private:
  std::vector<SpriteAsset> sprites_;
  std::vector<FontAsset> fonts_;
  std::vector<SoundAsset> sounds_;
  std::vector<std::string> loadedPaths_;
  mutable std::map<std::string, SpriteAsset, std::less<>> pictograms_;
  eng::World* world_ = nullptr;  // whose AudioClips learn the sound lengths
};

// Pixel size from a PNG file's header; false when the file is not a PNG.
bool readPngSize(const std::filesystem::path& file, int& width, int& height);
// Length of a PCM WAV file in seconds; false when it is not one.
bool readWavSeconds(const std::filesystem::path& file, float& seconds);

}  // namespace kit
