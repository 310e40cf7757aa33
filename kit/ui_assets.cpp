/*
 * Scans the asset folders into lists of sprites, fonts and sounds and looks entries up by name. A
 * load collects the files in sorted order, skips paths it has already seen, and reads PNG and WAV
 * headers for the size or length before an entry is kept. The lists are searched from the front,
 * so load order decides which of two equal names is found. Going through of() before a load
 * matters for sounds: it sets the world whose audio clips receive the WAV lengths.
 */
#include "kit/ui_assets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "engine/audio/audio.h"
#include "kit/kit_state.h"

#ifndef KIVORA_ASSET_DIR
// Fallback when the build defines no folder; being relative, it depends on the working directory.
#define KIVORA_ASSET_DIR "assets"
#endif

namespace kit {

namespace {
namespace fs = std::filesystem;

// Each byte is widened to 32 unsigned bits before the shift, since a plain byte would become a
// signed int and a high first byte would run into its sign. The bytes 0, 0, 1, 0 give 256.
uint32_t bigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t littleEndian32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t littleEndian16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Regular files below `folder`, in path order; nothing when it is missing.
std::vector<fs::path> filesBelow(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return out;
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) out.push_back(it->path());
  // Directory iteration has no defined order; sorting makes the winner among equal names the same
  // on every machine.
  std::sort(out.begin(), out.end());
  return out;
}

// Linear search that returns a pointer into the vector, so adding to the list can leave it
// dangling.
template <class T>
const T* byName(const std::vector<T>& list, std::string_view name) {
  for (const T& a : list)
    if (a.name == name) return &a;
  return nullptr;
}
}  // namespace

bool readPngSize(const fs::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  // Just enough for the 8-byte signature, the first chunk's length and type, and the width and
  // height at offsets 16 and 20. The outputs are written only after every check has passed.
  std::array<unsigned char, 24> h{};
  if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return false;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), h.begin())) return false;
  if (std::string_view(reinterpret_cast<const char*>(h.data() + 12), 4) != "IHDR") return false;
  const uint32_t w = bigEndian(h.data() + 16), hh = bigEndian(h.data() + 20);
  // The format allows up to 2^31 - 1; anything past a texture's size is damage.
  if (w == 0 || hh == 0 || w > 65536 || hh > 65536) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(hh);
  return true;
}

bool readWavSeconds(const fs::path& file, float& seconds) {
  std::ifstream in(file, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12)) return false;
  if (std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<char*>(riff + 8), 4) != "WAVE")
    return false;
  uint32_t byteRate = 0;
  // Walk the chunks; each read is checked, so a cut file ends the walk.
  for (int chunks = 0; chunks < 64; ++chunks) {
    unsigned char head[8];
    if (!in.read(reinterpret_cast<char*>(head), 8)) return false;
    const std::string_view id(reinterpret_cast<char*>(head), 4);
    const uint32_t size = littleEndian32(head + 4);
    if (id == "fmt ") {
      if (size < 16) return false;
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16)) return false;
      byteRate = littleEndian32(fmt + 8);
      if (littleEndian16(fmt + 12) == 0) return false;  // block align
      // 16 bytes of the chunk are already consumed, and chunks are padded to an even length: a
      // size of 18 skips 2 more bytes, a size of 17 skips 1 plus 1 of padding.
      in.seekg(static_cast<std::streamoff>(size) - 16 + (size & 1), std::ios::cur);
    } else if (id == "data") {
      // The format chunk has to come before the data, as the length is worked out from its byte
      // rate: 176400 bytes at 88200 per second are 2 s.
      if (byteRate == 0) return false;
      seconds = static_cast<float>(static_cast<double>(size) / byteRate);
      return true;
    } else {
      in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);  // 64-bit: a huge size never wraps
    }
    if (!in) return false;
  }
  return false;
}

UIAssets& UIAssets::of(eng::World& world) {
  UIAssets& assets = *KitState::of(world).assets;
  assets.world_ = &world;
  return assets;
}

fs::path UIAssets::defaultRoot() { return KIVORA_ASSET_DIR; }

void UIAssets::loadAssets(const fs::path& root, const AssetFolders& folders) {
  // Records a path and tells whether it is new. Normalising is purely textual: "a/./b" and "a/b"
  // count as one, while a relative and an absolute spelling of the same file do not. The path is
  // recorded before the file is read, so a damaged file is not tried again by a later load.
  auto firstTime = [this](const fs::path& p) {
    const std::string key = p.lexically_normal().string();
    if (std::find(loadedPaths_.begin(), loadedPaths_.end(), key) != loadedPaths_.end()) return false;
    loadedPaths_.push_back(key);
    return true;
  };
  for (const fs::path& p : filesBelow(root / folders.textures)) {
    if (lower(p.extension().string()) != ".png" || !firstTime(p)) continue;
    SpriteAsset s{p.stem().string(), p.string()};
    if (readPngSize(p, s.width, s.height)) sprites_.push_back(std::move(s));
  }
  for (const fs::path& p : filesBelow(root / folders.fonts)) {
    const std::string ext = lower(p.extension().string());
    if ((ext == ".ttf" || ext == ".otf") && firstTime(p)) fonts_.push_back({p.stem().string(), p.string()});
  }
  for (const fs::path& p : filesBelow(root / folders.sounds)) {
    const std::string ext = lower(p.extension().string());
    if (ext != ".wav" && ext != ".ogg" && ext != ".mp3") continue;
    if (!firstTime(p)) continue;
    SoundAsset s{p.stem().string(), p.string()};
    if (ext == ".wav") {
      if (!readWavSeconds(p, s.seconds)) continue;
      // First of its name only, as getClip answers.
      if (world_ && !byName(sounds_, s.name)) eng::AudioClips::of(*world_).setLength(s.name, s.seconds);
    }
    sounds_.push_back(std::move(s));
  }
}

const SpriteAsset* UIAssets::getSprite(std::string_view name) const {
  if (name.substr(0, 5) == "icon/" && name.size() > 5) {
    // Pictograms are created on first request. A map keeps its nodes in place, so earlier pointers
    // survive later insertions. The bare name "icon/" does not get here and is looked up among the
    // loaded sprites.
    auto it = pictograms_.find(name);
    if (it == pictograms_.end())
      it = pictograms_
               .emplace(std::string(name),
                        SpriteAsset{std::string(name), "", kPictogramSize, kPictogramSize, 100.0f, true})
               .first;
    return &it->second;
  }
  return byName(sprites_, name);
}

const FontAsset* UIAssets::getFont(std::string_view name) const { return byName(fonts_, name); }

const SoundAsset* UIAssets::getClip(std::string_view name) const { return byName(sounds_, name); }

float UIAssets::getSpriteRatio(std::string_view name) const {
  const SpriteAsset* s = getSprite(name);
  return s && s->height > 0 ? static_cast<float>(s->width) / static_cast<float>(s->height) : 0.0f;
}

}  // namespace kit
