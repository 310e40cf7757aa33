// The world's pictures (engine/render/pictures.h) as the renderer draws
// them: a sprite name resolved to the picture registered for it, and that
// picture as a GL texture per size it is drawn at (the UI's pictograms),
// from the colour emoji font where the picture names an emoji and the font
// has it, from its sketch otherwise.
//
// Lifetime: one per renderer, used with its GL context current. It serves
// one world's picture library at a time; use() at the start of each frame
// drops everything when the world drawn has another library.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/sketch.h"
#include "window/gl.h"

namespace eng {
class Pictures;
class World;
}  // namespace eng

namespace window {

class EmojiPictures;

class PictureTextures {
 public:
  struct Texture {
    GLuint id = 0;
    bool tinted = false;  // drawn in the colour of what shows it
  };

  PictureTextures();
  ~PictureTextures();
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;

  // True when the world's library is another than the last frame's: every
  // texture made so far is gone, and what callers made from the old
  // pictures must go too.
  bool use(const eng::World& world);
  // The registered name `sprite` shows ("fallback" for an unknown one).
  const std::string& resolve(const std::string& sprite);
  // The picture of `sprite` as a square texture of `size` pixels, mipmapped.
  const Texture& texture(const std::string& sprite, int size);
  // The sketch of a registered name drawn at `size` pixels (no emoji).
  eng::Picture sketch(const std::string& resolvedName, int size) const;
  void forget();

 private:
  const eng::Pictures* library_ = nullptr;
  std::map<std::string, std::string> resolved_;
  std::map<std::pair<std::string, int>, Texture> textures_;  // by resolved name and size
  std::unique_ptr<EmojiPictures> emoji_;
};

}  // namespace window
