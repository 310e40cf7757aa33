/*
 * Turns sprite names into GL textures and keeps them for reuse. texture resolves the name, looks
 * it up together with the size, and on a miss draws the emoji or, failing that, the sketch. Both
 * caches belong to one picture library, so use has to be called before textures for another world
 * are asked for.
 */
#include "window/picture_textures.h"

#include <optional>

#include "engine/render/pictures.h"
#include "window/emoji.h"

namespace window {

using eng::Picture;
using eng::Pictures;

PictureTextures::PictureTextures() : emoji_(std::make_unique<EmojiPictures>()) {}

PictureTextures::~PictureTextures() { forget(); }

bool PictureTextures::use(const eng::World& world) {
  const Pictures* library = Pictures::find(world);
  if (library == library_) return false;
  forget();
  library_ = library;
  return true;
}

// Needs the GL context current; references handed out by texture and resolve end here.
void PictureTextures::forget() {
  for (auto& [key, t] : textures_) {
    (void)key;
    glDeleteTextures(1, &t.id);
  }
  textures_.clear();
  resolved_.clear();
}

const std::string& PictureTextures::resolve(const std::string& sprite) {
  auto r = resolved_.find(sprite);
  if (r == resolved_.end())
    r = resolved_.emplace(sprite, library_ ? library_->resolve(sprite) : std::string(Pictures::kFallback)).first;
  return r->second;
}

Picture PictureTextures::sketch(const std::string& resolvedName, int size) const {
  return eng::rasterize(library_ ? library_->sketch(resolvedName) : Pictures().sketch(resolvedName), size);
}

const PictureTextures::Texture& PictureTextures::texture(const std::string& sprite, int size) {
  const std::string& name = resolve(sprite);
  // The resolved name is in the key, so sprites that resolve alike share a texture, while another
  // size gets its own.
  auto key = std::make_pair(name, size);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  std::optional<Picture> colour;
  if (library_ && !library_->emoji(name).empty()) colour = emoji_->render(library_->emoji(name), size);
  const Picture p = colour ? *colour : sketch(name, size);
  const Texture t{gl::texture(p.size, p.size, p.rgba.data(), true), p.tinted};
  return textures_.emplace(std::move(key), t).first->second;
}

}  // namespace window
