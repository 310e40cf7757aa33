#include "window/renderer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/audio/audio.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pictures.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_system.h"
#include "window/browser_limits.h"
#include "window/driver_allocations.h"
#include "window/emoji.h"

namespace window {

// The engine data this file draws.
using eng::Animator;
using eng::AnimatorController;
using eng::AnimatorControllers;
using eng::Button;
using eng::Camera;
using eng::Color;
using eng::effectiveAlpha;
using eng::GameObject;
using eng::Image;
using eng::Input;
using eng::kPi;
using eng::Mat4;
using eng::Material;
using eng::Mesh;
using eng::MeshRenderer;
using eng::ParticleSystem;
using eng::Picture;
using eng::Pictures;
using eng::rasterize;
using eng::Rect;
using eng::RectTransform;
using eng::Screen;
using eng::SpriteRenderer;
using eng::Text;
using eng::TextAlign;
using eng::TextLabel;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;
using eng::World;

namespace {

// --- looks, in one place ---
const Color kDefaultSky = Color::rgb(0x9fd8ff);
const Vec3 kDefaultLightTowards = glm::normalize(Vec3{0.35f, 0.85f, -0.4f});
// The "paused" picture: the frame dimmed, a pale disc with two soft blue bars.
const Color kPausedDim = Color::rgb(0x0b1a2e, 0.5f);
const Color kPausedDisc = Color::rgb(0xf4f8ff, 0.94f);
const Color kPausedBars = Color::rgb(0x5d8fd8);
constexpr float kPausedSignShare = 0.3f;  // the disc's diameter, of the picture's short side
constexpr float kAmbient = 0.62f;
constexpr float kDiffuse = 0.45f;
constexpr float kButtonLipFraction = 0.07f;   // the raised edge under a button face
constexpr float kButtonMinRoundness = 0.22f;  // corner radius of buttons, fraction of the short side
constexpr float kPictogramOnButton = 0.74f;   // pictogram side, fraction of the face's short side
constexpr float kPlateOnButton = 0.86f;       // the pale disc behind a button's pictogram
constexpr float kPressedSink = 0.75f;         // of the lip
constexpr float kHopSeconds = 0.6f;
constexpr float kTwirlSeconds = 0.8f;
constexpr int kMaxBurstDots = 160;
constexpr GLuint64 kFrameWaitNanoseconds = kLongestFrameWaitNanoseconds;  // window/browser_limits.h

// The mesh programs come in four kinds (BANDS: a part of the height only;
// FILL: a building's fill line), defined before these sources. Lighting is
// worked out per corner: software renderers shade every pixel, and the
// meshes are flat-coloured primitives, so most pixels only copy a colour.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec2 uBoundsY;
uniform vec4 uColor;       // straight alpha
uniform vec3 uLight;       // towards the light
uniform vec2 uLighting;    // ambient, diffuse
#ifdef FILL
out vec2 vShade;           // the light's factor, the sky's term
out vec3 vWorld;
#else
out vec4 vColor;           // premultiplied
#endif
#ifdef BANDS
out float vHeight;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  float lambert = max(dot(n, uLight), 0.0);
  float sky = 0.06 * (n.y * 0.5 + 0.5);
  float light = uLighting.x + uLighting.y * lambert;
#ifdef FILL
  vShade = vec2(light, sky);
  vWorld = world.xyz;
#else
  vColor = vec4(min(uColor.rgb * light + sky, vec3(1.0)) * uColor.a, uColor.a);
#endif
#ifdef BANDS
  vHeight = (aPosition.y - uBoundsY.x) / max(uBoundsY.y - uBoundsY.x, 1e-5);
#endif
  gl_Position = uViewProj * world;
}
)";

// Without BANDS, as most meshes are drawn: a shader that may discard
// fragments is slower on software renderers.
const char* kMeshFragment = R"(
precision highp float;
#ifdef FILL
in vec2 vShade;
in vec3 vWorld;
uniform vec4 uColor;       // straight alpha
uniform float uFill;       // world height of the fill line
#else
in vec4 vColor;
#endif
#ifdef BANDS
in float vHeight;
uniform vec2 uBand;        // part of the height this material covers
#endif
out vec4 fragColor;
void main() {
#ifdef BANDS
  if (vHeight < uBand.x - 1e-4 || vHeight > uBand.y + 1e-4) discard;
#endif
#ifdef FILL
  vec3 base = uColor.rgb;
  if (vWorld.y > uFill) {
    base = mix(base, vec3(1.0), 0.72);  // the unbuilt part: pale, towards white
    float stripe = step(0.5, fract((vWorld.x + vWorld.y + vWorld.z) * 1.5));
    base *= 0.94 + 0.06 * stripe;
  }
  fragColor = vec4(min(base * vShade.x + vShade.y, vec3(1.0)) * uColor.a, uColor.a);
#else
  fragColor = vColor;
#endif
}
)";

const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uMvp;
uniform vec2 uSize;
out vec2 vLocal;
out vec2 vUv;
void main() {
  vLocal = (aCorner - 0.5) * uSize;
  vUv = aCorner;
  gl_Position = uMvp * vec4(aCorner, 0.0, 1.0);
}
)";

// World sprites, all of a frame in one draw: corners already through the
// camera, each picture a layer of one texture array.
const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec4 aClip;
layout(location = 1) in vec3 aUvLayer;
layout(location = 2) in vec4 aColor;
out vec3 vUvLayer;
out vec4 vColor;
void main() {
  vUvLayer = aUvLayer;
  vColor = aColor;
  gl_Position = aClip;
}
)";
const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
precision mediump sampler2DArray;
in vec3 vUvLayer;
in vec4 vColor;            // premultiplied
uniform sampler2DArray uPictures;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uPictures, vUvLayer); }
)";

// Three programs for flat quads, each doing only its own work: software
// renderers run every line of a shader for every pixel a quad covers, both
// sides of a branch included. A rounded rectangle in one colour:
const char* kRoundFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
uniform vec2 uSize;
uniform float uRadius;
uniform float uSoftness;
uniform vec4 uColor;       // premultiplied
out vec4 fragColor;
void main() {
  vec2 h = uSize * 0.5;
  float r = min(uRadius, min(h.x, h.y));
  vec2 q = abs(vLocal) - (h - r);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  fragColor = uColor * clamp(0.5 - d / uSoftness, 0.0, 1.0);
}
)";

// A picture (pictograms, text pictures: premultiplied, clear around) tinted:
const char* kPictureFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec4 uColor;       // premultiplied
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = uColor * texture(uTexture, vUv); }
)";

// A whole button in one pass (shadow, raised edge, face, shine and the pale
// plate behind its pictogram), as software renderers pay for every layer.
const char* kButtonFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
uniform float uRadius;
uniform float uSoftness;
uniform vec4 uColor;       // premultiplied; the face
uniform vec4 uShadow;      // parts: centre and half size, pixels from the quad's centre
uniform vec4 uBase;
uniform vec4 uFace;
uniform vec4 uShine;
uniform vec3 uPlate;       // centre and radius; radius 0: no plate
uniform vec4 uLipColor;    // premultiplied, as the three below
uniform vec4 uShadowColor;
uniform vec4 uShineColor;
uniform vec4 uPlateColor;
out vec4 fragColor;
float box(vec2 p, vec4 b, float radius) {
  float r = min(radius, min(b.z, b.w));
  vec2 q = abs(p - b.xy) - (b.zw - r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float cover(float d, float softness) { return clamp(0.5 - d / softness, 0.0, 1.0); }
vec4 over(vec4 top, vec4 below) { return top + below * (1.0 - top.a); }
void main() {
  vec4 c = uShadowColor * clamp(1.5 - box(vLocal, uShadow, uRadius) / 6.0, 0.0, 1.0);
  c = over(uLipColor * cover(box(vLocal, uBase, uRadius), uSoftness), c);
  c = over(uColor * cover(box(vLocal, uFace, uRadius), uSoftness), c);
  c = over(uShineColor * cover(box(vLocal, uShine, min(uRadius, uShine.w)), uSoftness), c);
  if (uPlate.z > 0.0) c = over(uPlateColor * cover(length(vLocal - uPlate.xy) - uPlate.z, uSoftness), c);
  fragColor = c;
}
)";

Color premultiplied(Color c, float alpha = 1.0f) {
  const float a = std::clamp(c.a * alpha, 0.0f, 1.0f);
  return {c.r * a, c.g * a, c.b * a, a};
}

Color scaled(Color c, float k) {
  return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}

Color pale(Color c, float amount) {
  const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {c.r + (grey - c.r) * amount * 0.8f + (1 - c.r) * amount * 0.3f,
          c.g + (grey - c.g) * amount * 0.8f + (1 - c.g) * amount * 0.3f,
          c.b + (grey - c.b) * amount * 0.8f + (1 - c.b) * amount * 0.3f, c.a};
}

float luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

std::string lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

uint32_t mixBits(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}
float unit(uint32_t& state) {
  state = mixBits(state + 0x9e3779b9u);
  return static_cast<float>(state & 0xffffff) / 16777216.0f;
}

const std::array<Color, 6> kConfetti = {Color::rgb(0xff5252), Color::rgb(0xffd740), Color::rgb(0x69f0ae),
                                        Color::rgb(0x40c4ff), Color::rgb(0xe040fb), Color::rgb(0xffffff)};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  Vec3 boundsMin{0}, boundsMax{0};
};

struct MeshItem {
  const GpuMesh* mesh = nullptr;
  Mat4 model{1.0f};
  Color color;
  const Material* material = nullptr;
  float bandLow = 0, bandHigh = 1;
  float depth = 0;
};

struct SpriteItem {
  Mat4 model{1.0f};
  const SpriteRenderer* sprite = nullptr;
  float depth = 0;
};

struct LabelItem {
  Vec3 position{0};
  float worldScale = 1;
  const TextLabel* label = nullptr;
};

struct BurstItem {
  Vec3 origin{0};
  const ParticleSystem* system = nullptr;
  uint32_t seed = 0;
};

struct SpriteVertex {
  float clip[4];
  float uvLayer[3];
  float color[4];  // premultiplied
};

constexpr int kSpritePictureSide = 256;
constexpr int kSpritePictureLevels = 9;  // 256 down to 1
constexpr int kSpriteMargin = 4;         // texels kept around the part of a picture that shows

struct PictogramTexture {
  GLuint texture = 0;
  bool tinted = false;
};

}  // namespace

const std::string kFallbackName = "fallback";

struct Renderer::Impl {
  struct MeshProgram {
    GLuint id = 0;
    GLint viewProj, model, normalMatrix, boundsY, color, light, band, fill, lighting;
  };
  // By kind: 1 bands, 2 fill line.
  std::array<MeshProgram, 4> meshPrograms{};
  const MeshProgram* current = nullptr;
  // The flat quads' programs; uniforms a program lacks are at -1 (ignored).
  struct QuadProgram {
    GLuint id = 0;
    GLint mvp, size, radius, softness, color, texture;
    GLint shadow, base, face, shine, plate, lipColor, shadowColor, shineColor, plateColor;
  };
  enum QuadKind { kRound, kPicture, kButton, kQuadKinds };
  std::array<QuadProgram, kQuadKinds> quads{};
  const QuadProgram* currentQuad = nullptr;
  std::array<GpuMesh, 7> meshes{};
  GLuint quadVao = 0, quadVbo = 0;
  GLuint fbo = 0, colorBuffer = 0, depthBuffer = 0;
  int fboWidth = 0, fboHeight = 0;
  // The pictures of picturesOf: sprite name -> registered picture, and the
  // textures by (picture, size). Another world's pictures start them afresh.
  const void* picturesOf = nullptr;
  std::map<std::string, std::string> resolved;
  std::map<std::pair<std::string, int>, PictogramTexture> pictograms;
  std::unique_ptr<TextCache> text;
  std::unique_ptr<EmojiPictures> emoji;

  // Per frame.
  World* world = nullptr;
  Mat4 uiProjection{1.0f};
  float rasterScale = 1.0f;  // framebuffer pixels per UI pixel (vertical)
  FrameStats* stats = nullptr;
  std::vector<MeshItem> items;
  std::vector<SpriteItem> sprites;
  std::vector<LabelItem> labels;
  std::vector<BurstItem> bursts;
  std::vector<const MeshItem*> solidItems, clearItems;
  // World sprites: one program, one streamed buffer, their pictures as the
  // layers of one texture array (in the order first drawn; it doubles when full).
  GLuint spriteProgram = 0;
  GLuint spriteVao = 0, spriteVbo = 0;
  GLuint spriteArray = 0;
  int spriteLayers = 0;                                       // capacity of spriteArray
  std::vector<std::string> spritePictures;                    // by layer
  std::map<std::string, std::pair<int, bool>> spriteLayerOf;  // resolved name -> layer, tinted
  std::vector<Vec4> spriteBounds;  // by layer: the part of the picture that is not clear (u0, v0, u1, v1)
  bool spriteMipmapsStale = false;
  std::vector<SpriteVertex> spriteBatch;
  // Set when the last frame was handed to the driver.
  GLsync frameDone = nullptr;

  ~Impl() {
    if (frameDone) glDeleteSync(frameDone);
    for (GpuMesh& m : meshes) {
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
      glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &quadVbo);
    glDeleteVertexArrays(1, &quadVao);
    forgetPictures();
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colorBuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
    for (MeshProgram& p : meshPrograms) glDeleteProgram(p.id);
    for (QuadProgram& q : quads) glDeleteProgram(q.id);
    glDeleteProgram(spriteProgram);
    glDeleteBuffers(1, &spriteVbo);
    glDeleteVertexArrays(1, &spriteVao);
  }

  bool init(std::string* error) {
    for (size_t kind = 0; kind < meshPrograms.size(); ++kind) {
      std::string defines = "#version 300 es\n";
      if (kind & 1) defines += "#define BANDS 1\n";
      if (kind & 2) defines += "#define FILL 1\n";
      if (!meshProgramFrom((defines + kMeshVertex).c_str(), (defines + kMeshFragment).c_str(), meshPrograms[kind],
                           error))
        return false;
    }
    const char* quadFragments[kQuadKinds] = {kRoundFragment, kPictureFragment, kButtonFragment};
    for (int k = 0; k < kQuadKinds; ++k) {
      QuadProgram& q = quads[static_cast<size_t>(k)];
      q.id = gl::program(kQuadVertex, quadFragments[k], error);
      if (!q.id) return false;
      const auto at = [&](const char* name) { return glGetUniformLocation(q.id, name); };
      q = {q.id,
           at("uMvp"),
           at("uSize"),
           at("uRadius"),
           at("uSoftness"),
           at("uColor"),
           at("uTexture"),
           at("uShadow"),
           at("uBase"),
           at("uFace"),
           at("uShine"),
           at("uPlate"),
           at("uLipColor"),
           at("uShadowColor"),
           at("uShineColor"),
           at("uPlateColor")};
      glUseProgram(q.id);
      glUniform1i(q.texture, 0);
    }
    spriteProgram = gl::program(kSpriteVertex, kSpriteFragment, error);
    if (!spriteProgram) return false;
    glUseProgram(spriteProgram);
    glUniform1i(glGetUniformLocation(spriteProgram, "uPictures"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &spriteVao);
    glBindVertexArray(spriteVao);
    glGenBuffers(1, &spriteVbo);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, uvLayer)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);

    const Mesh kinds[] = {Mesh::Box, Mesh::Sphere, Mesh::Cylinder, Mesh::Capsule, Mesh::Plane, Mesh::Cone, Mesh::Quad};
    for (Mesh kind : kinds) {
      const PrimitiveMesh p = buildPrimitive(kind);
      GpuMesh& g = meshes[static_cast<size_t>(kind)];
      glGenVertexArrays(1, &g.vao);
      glBindVertexArray(g.vao);
      glGenBuffers(1, &g.vbo);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.vertices.size() * sizeof(Vertex)), p.vertices.data(),
                   GL_STATIC_DRAW);
      glGenBuffers(1, &g.ibo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size() * sizeof(uint16_t)),
                   p.indices.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, normal)));
      g.count = static_cast<GLsizei>(p.indices.size());
      g.boundsMin = p.boundsMin;
      g.boundsMax = p.boundsMax;
    }
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glGenBuffers(1, &quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    text = std::make_unique<TextCache>();
    emoji = std::make_unique<EmojiPictures>();
    return true;
  }

  static bool meshProgramFrom(const char* vertex, const char* fragment, MeshProgram& p, std::string* error) {
    p.id = gl::program(vertex, fragment, error);
    if (!p.id) return false;
    const auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.viewProj = at("uViewProj");
    p.model = at("uModel");
    p.normalMatrix = at("uNormalMatrix");
    p.boundsY = at("uBoundsY");
    p.color = at("uColor");
    p.light = at("uLight");
    p.band = at("uBand");
    p.fill = at("uFill");
    p.lighting = at("uLighting");
    return true;
  }

  void useMeshProgram(const MeshProgram& p, const Mat4& viewProj, const Vec3& light) {
    if (current == &p) return;
    current = &p;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(p.light, light.x, light.y, light.z);
    glUniform2f(p.lighting, kAmbient, kDiffuse);
  }

  bool ensureTarget(int w, int h, std::string* error) {
    if (fbo && w == fboWidth && h == fboHeight) return true;
    if (!fbo) {
      glGenFramebuffers(1, &fbo);
      glGenRenderbuffers(1, &colorBuffer);
      glGenRenderbuffers(1, &depthBuffer);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    fboWidth = w;
    fboHeight = h;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      if (error) *error = "the frame buffer is incomplete";
      return false;
    }
    return true;
  }

  // Every frame is handed to the driver at its end, and the one before it
  // must have been drawn by then: the driver (a software one above all) would
  // otherwise queue frame after frame where nothing ever waits for them (an
  // offscreen window never swaps), and its memory would grow with every
  // frame drawn. The next frame's game work overlaps this frame's drawing.
  void completeFrame() {
    if (frameDone) {
      glClientWaitSync(frameDone, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
      glDeleteSync(frameDone);
    }
    frameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
  }

  // --- pictograms ---
  void forgetPictures() {
    for (auto& [key, p] : pictograms) {
      (void)key;
      glDeleteTextures(1, &p.texture);
    }
    pictograms.clear();
    resolved.clear();
    glDeleteTextures(1, &spriteArray);
    spriteArray = 0;
    spriteLayers = 0;
    spritePictures.clear();
    spriteLayerOf.clear();
    spriteBounds.clear();
  }

  // The layer of a sprite's picture in the sprites' texture array, made the
  // first time it is drawn; -1 when the array cannot be had.
  std::pair<int, bool> spriteLayer(const std::string& resolvedName) {
    auto it = spriteLayerOf.find(resolvedName);
    if (it != spriteLayerOf.end()) return it->second;
    const int layer = static_cast<int>(spritePictures.size());
    if (layer >= spriteLayers && !growSpriteArray(std::max(8, spriteLayers * 2))) return {-1, false};
    spritePictures.push_back(resolvedName);
    const bool tinted = uploadSpritePicture(layer);
    return spriteLayerOf.emplace(resolvedName, std::make_pair(layer, tinted)).first->second;
  }
  bool uploadSpritePicture(int layer) {
    const Pictures* library = Pictures::find(*world);
    const std::string& name = spritePictures[static_cast<size_t>(layer)];
    const Picture p = rasterize(library ? library->sketch(name) : Pictures().sketch(name), kSpritePictureSide);
    glBindTexture(GL_TEXTURE_2D_ARRAY, spriteArray);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kSpritePictureSide, kSpritePictureSide, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, p.rgba.data());
    spriteMipmapsStale = true;
    // Only the part that shows is drawn (with a margin for the filtering).
    int x0 = p.size, y0 = p.size, x1 = -1, y1 = -1;
    for (int y = 0; y < p.size; ++y)
      for (int x = 0; x < p.size; ++x)
        if (p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.size) + static_cast<size_t>(x)) * 4 + 3] != 0) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    const float side = static_cast<float>(std::max(p.size, 1));
    const auto at = [&](int texel) { return std::clamp(static_cast<float>(texel) / side, 0.0f, 1.0f); };
    const Vec4 shown = x1 < 0 ? Vec4{0, 0, 0, 0}
                              : Vec4{at(x0 - kSpriteMargin), at(y0 - kSpriteMargin), at(x1 + 1 + kSpriteMargin),
                                     at(y1 + 1 + kSpriteMargin)};
    if (spriteBounds.size() <= static_cast<size_t>(layer)) spriteBounds.resize(static_cast<size_t>(layer) + 1);
    spriteBounds[static_cast<size_t>(layer)] = shown;
    return p.tinted;
  }
  // A larger array with every picture so far drawn again into it.
  bool growSpriteArray(int layers) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &most);
    layers = std::min(layers, static_cast<int>(most));
    if (layers <= spriteLayers) return false;
    glDeleteTextures(1, &spriteArray);
    glGenTextures(1, &spriteArray);
    glBindTexture(GL_TEXTURE_2D_ARRAY, spriteArray);
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, kSpritePictureLevels, GL_RGBA8, kSpritePictureSide, kSpritePictureSide, layers);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    spriteLayers = layers;
    for (int layer = 0; layer < static_cast<int>(spritePictures.size()); ++layer) uploadSpritePicture(layer);
    return true;
  }
  void addSprite(const Mat4& mvp, int layer, Color premul) {
    const Vec4 b = spriteBounds[static_cast<size_t>(layer)];
    if (b.z <= b.x || b.w <= b.y) return;  // a clear picture
    const float corners[6][2] = {{b.x, b.y}, {b.z, b.y}, {b.x, b.w}, {b.x, b.w}, {b.z, b.y}, {b.z, b.w}};
    for (const auto& c : corners) {
      const Vec4 p = mvp * Vec4{c[0], c[1], 0.0f, 1.0f};
      spriteBatch.push_back(
          {{p.x, p.y, p.z, p.w}, {c[0], c[1], static_cast<float>(layer)}, {premul.r, premul.g, premul.b, premul.a}});
    }
  }
  void flushSprites() {
    if (spriteBatch.empty()) return;
    if (spriteMipmapsStale) {
      glBindTexture(GL_TEXTURE_2D_ARRAY, spriteArray);
      glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
      spriteMipmapsStale = false;
    }
    glUseProgram(spriteProgram);
    currentQuad = nullptr;
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteBatch.size() * sizeof(SpriteVertex)),
                 spriteBatch.data(), GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D_ARRAY, spriteArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(spriteBatch.size()));
    glBindVertexArray(quadVao);
    spriteBatch.clear();
  }
  // Called at the start of a frame: the pictures belong to the world drawn.
  void usePicturesOf(const World& w) {
    const void* library = Pictures::find(w);
    if (library == picturesOf) return;
    forgetPictures();
    picturesOf = library;
  }
  const std::string& resolvePictogramCached(const std::string& sprite) {
    auto r = resolved.find(sprite);
    if (r == resolved.end()) {
      const Pictures* library = Pictures::find(*world);
      r = resolved.emplace(sprite, library ? library->resolve(sprite) : std::string(Pictures::kFallback)).first;
    }
    return r->second;
  }
  const PictogramTexture& pictogram(const std::string& sprite, float drawnPixels) {
    const std::string& name = resolvePictogramCached(sprite);
    const int size = drawnPixels * rasterScale > 150.0f ? 256 : 128;
    auto key = std::make_pair(name, size);
    auto it = pictograms.find(key);
    if (it != pictograms.end()) return it->second;
    const Pictures* library = Pictures::find(*world);
    std::optional<Picture> colour;
    if (library && !library->emoji(name).empty()) colour = emoji->render(library->emoji(name), size);
    const Picture p = colour ? *colour : rasterize(library ? library->sketch(name) : Pictures().sketch(name), size);
    PictogramTexture t{gl::texture(p.size, p.size, p.rgba.data(), true), p.tinted};
    return pictograms.emplace(key, t).first->second;
  }

  // --- flat quads ---
  const QuadProgram& useQuad(QuadKind kind) {
    const QuadProgram& q = quads[kind];
    if (currentQuad != &q) {
      glUseProgram(q.id);
      currentQuad = &q;
    }
    return q;
  }
  // A quad in the program of its kind: a picture when `texture` is given
  // (square corners), else a rounded rectangle; a button's program once its
  // parts are set (drawButton).
  void quad(const Mat4& mvp, Vec2 size, float radius, float softness, Color premul, GLuint texture = 0,
            bool button = false) {
    const QuadProgram& q = button ? *currentQuad : useQuad(texture ? kPicture : kRound);
    glUniformMatrix4fv(q.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    if (!texture) {
      glUniform2f(q.size, size.x, size.y);
      glUniform1f(q.radius, radius);
      glUniform1f(q.softness, std::max(softness, 0.5f));
    }
    glUniform4f(q.color, premul.r, premul.g, premul.b, premul.a);
    if (texture) glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
  // A screen rectangle in UI pixels (origin bottom-left). Softness in UI pixels.
  void rect(const Rect& r, float radius, Color premul, float softness = -1, GLuint texture = 0) {
    if (r.width <= 0 || r.height <= 0 || premul.a <= 0.0f) return;
    const float soft = softness > 0 ? softness : 1.0f / rasterScale;
    // Grow by the softness so the soft edge is not clipped by the quad.
    const float grow = softness > 0 ? softness : 0.0f;
    const Rect g{r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
    const Mat4 mvp = glm::scale(glm::translate(uiProjection, Vec3{g.x, g.y, 0}), Vec3{g.width, g.height, 1});
    quad(mvp, {g.width, g.height}, radius + grow, soft, premul, texture);
  }
  void picture(const std::string& sprite, const Rect& r, Color tint, float alpha) {
    const float side = std::min(r.width, r.height);
    if (side <= 1) return;
    const PictogramTexture& p = pictogram(sprite, side);
    const Color c = p.tinted ? premultiplied(tint, alpha) : premultiplied(Color{1, 1, 1, tint.a}, alpha);
    rect({r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side}, 0, c, -1, p.texture);
  }
  // Text in a rectangle; pixel size before fitting.
  void textIn(const std::string& s, float pixelSize, Color color, TextAlign align, const Rect& r, float alpha) {
    if (s.empty() || pixelSize < 3 || !text->ok()) return;
    const int alignIndex = align == TextAlign::Left ? 0 : align == TextAlign::Right ? 2 : 1;
    const TextPicture& pic = text->get(s, static_cast<int>(std::lround(pixelSize * rasterScale)), alignIndex);
    if (!pic.texture) return;
    float w = static_cast<float>(pic.width) / rasterScale, h = static_cast<float>(pic.height) / rasterScale;
    // Never cut a text off: shrink it into its rectangle.
    const float fit = std::min({1.0f, r.width > 0 ? r.width / w : 1.0f, r.height > 0 ? r.height * 1.3f / h : 1.0f});
    w *= fit;
    h *= fit;
    float x = r.x + (r.width - w) * 0.5f;
    if (align == TextAlign::Left) x = r.x;
    if (align == TextAlign::Right) x = r.x + r.width - w;
    const float y = r.y + (r.height - h) * 0.5f;
    if (luma(color) > 0.6f) {
      const float off = std::max(1.5f, h * 0.05f);
      rect({x, y - off, w, h}, 0, premultiplied(Color::rgb(0x000000, 0.28f), alpha), -1, pic.texture);
    }
    rect({x, y, w, h}, 0, premultiplied(color, alpha), -1, pic.texture);
    ++stats->uiTexts;
  }

  // --- the 3D part ---
  float localHeight(const GameObject& o) {
    float lo = 1e30f, hi = -1e30f;
    const std::function<void(const GameObject&, const Mat4&)> walk = [&](const GameObject& g, const Mat4& m) {
      if (!g.activeInHierarchy()) return;
      if (auto* mr = g.getComponent<MeshRenderer>();
          mr && mr->enabled() && static_cast<size_t>(mr->mesh) < meshes.size()) {
        const GpuMesh& gm = meshes[static_cast<size_t>(mr->mesh)];
        for (int i = 0; i < 8; ++i) {
          const Vec3 c{i & 1 ? gm.boundsMax.x : gm.boundsMin.x, i & 2 ? gm.boundsMax.y : gm.boundsMin.y,
                       i & 4 ? gm.boundsMax.z : gm.boundsMin.z};
          const float y = (m * Vec4(c, 1.0f)).y;
          lo = std::min(lo, y);
          hi = std::max(hi, y);
        }
      }
      for (const GameObject* c : g.children()) walk(*c, m * c->transform().localMatrix());
    };
    walk(o, Mat4(1.0f));
    return hi > lo ? hi - lo : 1.0f;
  }

  void gather(GameObject& o, const Mat4& parent, const Mat4& view) {
    if (!o.activeInHierarchy() || o.getComponent<RectTransform>()) return;
    Mat4 m = parent * o.transform().localMatrix();
    if (auto* a = o.getComponent<Animator>(); a && a->enabled()) m = m * animationPose(*a, localHeight(o));
    const float depth = -(view * m[3]).z;
    if (auto* mr = o.getComponent<MeshRenderer>();
        mr && mr->enabled() && static_cast<size_t>(mr->mesh) < meshes.size()) {
      const GpuMesh* gm = &meshes[static_cast<size_t>(mr->mesh)];
      const size_t n = mr->materials.size();
      for (size_t i = 0; i < n; ++i) {
        const Material* mat = mr->materials[i].get();
        if (!mat) continue;
        items.push_back({gm, m, mat->color, mat, static_cast<float>(i) / static_cast<float>(n),
                         static_cast<float>(i + 1) / static_cast<float>(n), depth});
      }
    }
    if (auto* sr = o.getComponent<SpriteRenderer>(); sr && sr->enabled()) sprites.push_back({m, sr, depth});
    if (auto* tl = o.getComponent<TextLabel>(); tl && tl->enabled())
      labels.push_back({Vec3(m[3]), glm::length(Vec3(m[1])), tl});
    if (auto* ps = o.getComponent<ParticleSystem>(); ps && ps->enabled() && ps->isPlaying())
      bursts.push_back({Vec3(m[3]), ps, o.id().index * 7919u + static_cast<uint32_t>(ps->playCount())});
    for (GameObject* c : o.children()) gather(*c, m, view);
  }

  void drawMeshItem(const MeshItem& it, const std::map<const Material*, Vec2>& fills, const Mat4& viewProj,
                    const Vec3& light) {
    const bool whole = it.bandLow <= 0.0f && it.bandHigh >= 1.0f;
    const auto f = fills.find(it.material);
    const bool filling = f != fills.end();
    useMeshProgram(meshPrograms[(whole ? 0u : 1u) | (filling ? 2u : 0u)], viewProj, light);
    const MeshProgram& mu = *current;
    glUniformMatrix4fv(mu.model, 1, GL_FALSE, glm::value_ptr(it.model));
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(it.model)));
    glUniformMatrix3fv(mu.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform2f(mu.boundsY, it.mesh->boundsMin.y, it.mesh->boundsMax.y);
    glUniform4f(mu.color, it.color.r, it.color.g, it.color.b, it.color.a);
    if (!whole) glUniform2f(mu.band, it.bandLow, it.bandHigh);
    if (filling) {
      const float fill = std::clamp(it.material->getFloat("_Manualfill"), 0.0f, 1.0f);
      glUniform1f(mu.fill, f->second.x + (f->second.y - f->second.x) * fill);
    }
    glBindVertexArray(it.mesh->vao);
    glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_SHORT, nullptr);
    ++stats->meshes;
  }

  float pixelsPerWorldUnit(const Camera& cam, float depth) const {
    const float tanHalf = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    return static_cast<float>(world->screen().height) / (2.0f * std::max(depth, 1e-3f) * tanHalf);
  }

  void draw3D(const Camera& cam) {
    items.clear();
    sprites.clear();
    labels.clear();
    bursts.clear();
    const Mat4 view = cam.viewMatrix();
    const Mat4 viewProj = cam.projectionMatrix() * view;
    for (GameObject* r : world->roots()) gather(*r, Mat4(1.0f), view);

    // The fill line of a building runs over everything that shares its material.
    std::map<const Material*, Vec2> fills;
    for (const MeshItem& it : items) {
      if (!it.material->hasFloat("_Manualfill")) continue;
      auto [f, inserted] = fills.try_emplace(it.material, Vec2{1e30f, -1e30f});
      (void)inserted;
      for (int i = 0; i < 8; ++i) {
        const Vec3 c{i & 1 ? it.mesh->boundsMax.x : it.mesh->boundsMin.x,
                     i & 2 ? it.mesh->boundsMax.y : it.mesh->boundsMin.y,
                     i & 4 ? it.mesh->boundsMax.z : it.mesh->boundsMin.z};
        const float y = (it.model * Vec4(c, 1.0f)).y;
        f->second.x = std::min(f->second.x, y);
        f->second.y = std::max(f->second.y, y);
      }
    }

    Vec3 light = kDefaultLightTowards;
    if (GameObject* sun = world->find("Directional Light")) light = -sun->transform().forward();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view mirrors z, which flips the winding; primitives are closed, so
    // drawing both sides costs nothing visible.
    glDisable(GL_CULL_FACE);
    current = nullptr;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    std::vector<const MeshItem*>& clear = clearItems;
    clear.clear();
    // Solid ones nearest first: what lies behind them is then not shaded.
    std::vector<const MeshItem*>& solid = solidItems;
    solid.clear();
    for (const MeshItem& it : items) (it.color.a < 0.999f ? clear : solid).push_back(&it);
    std::stable_sort(solid.begin(), solid.end(),
                     [](const MeshItem* a, const MeshItem* b) { return a->depth < b->depth; });
    for (const MeshItem* it : solid) drawMeshItem(*it, fills, viewProj, light);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::stable_sort(clear.begin(), clear.end(),
                     [](const MeshItem* a, const MeshItem* b) { return a->depth > b->depth; });
    for (const MeshItem* it : clear) drawMeshItem(*it, fills, viewProj, light);

    // Sprites: pictures on quads in the world.
    currentQuad = nullptr;
    glBindVertexArray(quadVao);
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteItem& a, const SpriteItem& b) { return a.depth > b.depth; });
    for (const SpriteItem& s : sprites) {
      const Vec2 size = s.sprite->size;
      const Mat4 mvp =
          viewProj * glm::translate(glm::scale(s.model, Vec3{size.x, size.y, 1.0f}), Vec3{-0.5f, -0.5f, 0});
      const Vec2 virtualPixels = size * 100.0f;
      const std::string& resolvedName =
          s.sprite->sprite.empty() ? kFallbackName : resolvePictogramCached(s.sprite->sprite);
      const auto [layer, tinted] =
          resolvedName == kFallbackName ? std::make_pair(-1, false) : spriteLayer(resolvedName);
      if (layer < 0) {
        flushSprites();
        quad(mvp, virtualPixels, std::min(virtualPixels.x, virtualPixels.y) * 0.2f, 1.5f,
             premultiplied(s.sprite->color));
      } else {
        addSprite(mvp, layer,
                  tinted ? premultiplied(s.sprite->color) : premultiplied(Color{1, 1, 1, s.sprite->color.a}));
      }
      ++stats->sprites;
    }
    flushSprites();
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);

    // Labels and bursts are drawn flat on the screen at their projected places.
    for (const LabelItem& l : labels) {
      const auto p = cam.worldToScreenPoint(l.position);
      if (!p) continue;
      const float unitPixels = l.worldScale * pixelsPerWorldUnit(cam, p->z);
      const float px = std::min(l.label->fontSize * unitPixels / 1.15f, 400.0f);
      // No wider than the engine's estimate of the label's width, which is
      // what scenes lay their labels out by.
      const float w = std::max(l.label->preferredWidth() * unitPixels, px);
      textIn(l.label->text, px, l.label->color, TextAlign::Center, {p->x - w * 0.5f, p->y - px, w, px * 2.0f}, 1.0f);
      ++stats->labels;
    }
    for (const BurstItem& b : bursts) drawBurst(b, &cam);
  }

  // A burst of dots flying out and falling; in world units through the
  // camera, or in UI pixels when `cam` is null.
  void drawBurst(const BurstItem& b, const Camera* cam) {
    const ParticleSystem& ps = *b.system;
    const float t = static_cast<float>(world->time().time - ps.startedAt());
    const float u = ps.duration > 0 ? std::clamp(t / ps.duration, 0.0f, 1.0f) : 1.0f;
    const float fade = u < 0.7f ? 1.0f : 1.0f - (u - 0.7f) / 0.3f;
    const int count = std::clamp(ps.burstCount, 0, kMaxBurstDots);
    const float speedScale = cam ? 1.0f : 160.0f;  // world units or pixels per second
    const float gravity = cam ? 5.0f : 700.0f;
    const float dotSize = cam ? 0.14f : 9.0f;
    for (int i = 0; i < count; ++i) {
      uint32_t state = b.seed * 2654435761u + static_cast<uint32_t>(i) * 40503u;
      const float a = unit(state) * 2.0f * kPi;
      const float up = 0.3f + 0.7f * unit(state);
      const float speed = (2.0f + 2.5f * unit(state)) * speedScale;
      const float side = std::sqrt(1.0f - up * up);
      Vec3 velocity =
          cam ? Vec3{std::cos(a) * side, up, std::sin(a) * side} * speed : Vec3{std::cos(a) * side, up, 0.0f} * speed;
      Vec3 p = b.origin + velocity * t + Vec3{0, -0.5f * gravity * t * t, 0};
      const Color c = unit(state) < 0.65f ? ps.color : kConfetti[static_cast<size_t>(unit(state) * 5.99f)];
      float radius = dotSize * (0.7f + 0.6f * unit(state)) * (1.0f - 0.5f * u);
      Vec2 screen{p.x, p.y};
      if (cam) {
        const auto s = cam->worldToScreenPoint(p);
        if (!s) continue;
        screen = {s->x, s->y};
        radius *= pixelsPerWorldUnit(*cam, s->z);
      }
      rect({screen.x - radius, screen.y - radius, radius * 2, radius * 2}, radius, premultiplied(c, fade));
      ++stats->particles;
    }
  }

  // --- the UI ---
  void drawButton(const Image& img, const Rect& r, float alpha, bool pressed, bool disabled) {
    const Color face = disabled ? pale(img.color, 0.55f) : img.color;
    const float shortSide = std::min(r.width, r.height);
    const float radius = std::min(std::max(img.cornerRadius, shortSide * kButtonMinRoundness), shortSide * 0.5f);
    const float lip = std::clamp(r.height * kButtonLipFraction, 3.0f, 12.0f);
    const float sink = pressed ? lip * kPressedSink : 0.0f;
    const Rect shadow{r.x + 2, r.y - lip * 0.6f, r.width - 4, r.height};
    const Rect top{r.x, r.y + lip - sink, r.width, r.height - lip};
    const Rect shine{top.x + top.width * 0.1f, top.y + top.height * 0.58f, top.width * 0.8f, top.height * 0.34f};
    const float plate = img.sprite.empty() ? 0.0f : std::min(top.width, top.height) * kPlateOnButton * 0.5f;

    // One quad over the button and its shadow; the parts in pixels from its centre.
    constexpr float kShadowSpread = 8.0f;
    const Rect q{r.x - kShadowSpread, shadow.y - kShadowSpread, r.width + 2 * kShadowSpread,
                 r.y + r.height - shadow.y + 2 * kShadowSpread};
    const Vec2 c = q.center();
    const auto part = [&](const Rect& p) {
      const Vec2 pc = p.center() - c;
      return Vec4{pc.x, pc.y, p.width * 0.5f, p.height * 0.5f};
    };
    const auto set4 = [](GLint at, Vec4 v) { glUniform4f(at, v.x, v.y, v.z, v.w); };
    const auto setColor = [](GLint at, Color k) { glUniform4f(at, k.r, k.g, k.b, k.a); };
    const QuadProgram& qu = useQuad(kButton);
    set4(qu.shadow, part(shadow));
    set4(qu.base, part(r));
    set4(qu.face, part(top));
    set4(qu.shine, part(shine));
    const Vec2 plateCentre = top.center() - c;
    glUniform3f(qu.plate, plateCentre.x, plateCentre.y, plate);
    setColor(qu.lipColor, premultiplied(scaled(face, 0.74f), alpha));
    setColor(qu.shadowColor, premultiplied(Color::rgb(0x000000, 0.2f), alpha * face.a));
    setColor(qu.shineColor, premultiplied(Color::rgb(0xffffff, 0.16f), alpha));
    setColor(qu.plateColor, premultiplied(Color::rgb(0xffffff, 0.55f), alpha));
    const Mat4 mvp = glm::scale(glm::translate(uiProjection, Vec3{q.x, q.y, 0}), Vec3{q.width, q.height, 1});
    quad(mvp, {q.width, q.height}, radius, 1.0f / rasterScale, premultiplied(face, alpha), 0, true);

    if (!img.sprite.empty()) {
      const float side = std::min(top.width, top.height) * kPictogramOnButton;
      picture(img.sprite, {top.x + (top.width - side) * 0.5f, top.y + (top.height - side) * 0.5f, side, side},
              Color::rgb(0xffffff, face.a), alpha * (disabled ? 0.6f : 1.0f));
    }
  }

  void drawUi() {
    currentQuad = nullptr;
    glBindVertexArray(quadVao);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Input& in = world->input();
    for (GameObject* o : world->ui().drawOrder(*world)) {
      const float alpha = effectiveAlpha(*o);
      if (alpha <= 0.004f) continue;
      const auto* rt = o->getComponent<RectTransform>();
      const Rect r = rt->screenRect();
      if (r.width > 0.5f && r.height > 0.5f) {
        if (auto* img = o->getComponent<Image>(); img && img->enabled()) {
          auto* button = o->getComponent<Button>();
          if (button && button->enabled()) {
            const bool usable = button->canClick();
            const bool pressed = usable && in.pointerHeld() && r.contains(in.pointerPosition());
            drawButton(*img, r, alpha, pressed, !usable);
          } else if (!img->sprite.empty()) {
            picture(img->sprite, r, img->color, alpha);
          } else {
            rect(r, std::min(img->cornerRadius, std::min(r.width, r.height) * 0.5f), premultiplied(img->color, alpha));
          }
          ++stats->uiImages;
        }
        if (auto* t = o->getComponent<Text>(); t && t->enabled()) {
          const float scale = std::max(0.0f, o->transform().lossyScale().y);
          textIn(t->text, t->fontSize * scale, t->color, t->align, r, alpha);
        }
      }
      if (auto* ps = o->getComponent<ParticleSystem>(); ps && ps->enabled() && ps->isPlaying())
        drawBurst({Vec3{r.center(), 0.0f}, ps, o->id().index * 7919u + static_cast<uint32_t>(ps->playCount())},
                  nullptr);
    }
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::init(std::string* error) {
  ready_ = impl_->init(error);
  return ready_;
}

const std::string& Renderer::fontFile() const {
  static const std::string none;
  return impl_->text ? impl_->text->fontFile() : none;
}

void Renderer::draw(World& world, int pixelWidth, int pixelHeight) {
  stats_ = {};
  if (!ready_ || pixelWidth <= 0 || pixelHeight <= 0) return;
  // The driver builds a shader variant the first time each kind of drawing
  // is used, on any frame, and keeps it until it is unloaded.
  const DriverAllocations driver;
  if (!impl_->ensureTarget(pixelWidth, pixelHeight, nullptr)) return;
  width_ = pixelWidth;
  height_ = pixelHeight;
  Impl& d = *impl_;
  d.world = &world;
  d.stats = &stats_;
  d.usePicturesOf(world);
  const Screen& screen = world.screen();
  d.uiProjection = glm::ortho(0.0f, static_cast<float>(screen.width), 0.0f, static_cast<float>(screen.height));
  d.rasterScale = static_cast<float>(pixelHeight) / static_cast<float>(std::max(screen.height, 1));

  glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
  glViewport(0, 0, pixelWidth, pixelHeight);
  const Camera* cam = world.mainCamera();
  const Color sky = cam ? cam->background : kDefaultSky;
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cam) d.draw3D(*cam);
  glDisable(GL_DEPTH_TEST);
  d.drawUi();
  glBindVertexArray(0);
  d.text->endFrame();
  d.completeFrame();
  d.world = nullptr;
}

void Renderer::blitTo(GLuint framebuffer, const PixelRect& to) const {
  if (!impl_->fbo || width_ <= 0 || to.width <= 0 || to.height <= 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, width_, height_, to.x, to.y, to.x + to.width, to.y + to.height, GL_COLOR_BUFFER_BIT,
                    to.width == width_ && to.height == height_ ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->fbo);
}

void Renderer::drawPaused(GLuint framebuffer, int width, int height, const PixelRect& area) {
  if (!ready_ || width <= 0 || height <= 0 || area.width <= 0 || area.height <= 0) return;
  Impl& d = *impl_;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  d.current = nullptr;
  d.currentQuad = nullptr;  // rect() picks its own program
  glBindVertexArray(d.quadVao);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  d.uiProjection = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
  d.rasterScale = 1.0f;
  const Rect all{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.width),
                 static_cast<float>(area.height)};
  d.rect(all, 0.0f, premultiplied(kPausedDim));
  const float side = std::min(all.width, all.height) * kPausedSignShare;
  const Vec2 c = all.center();
  d.rect({c.x - side * 0.5f, c.y - side * 0.5f, side, side}, side * 0.5f, premultiplied(kPausedDisc), 2.0f);
  const float barWidth = side * 0.13f, barHeight = side * 0.44f, gap = side * 0.11f;
  for (const float x : {c.x - gap * 0.5f - barWidth, c.x + gap * 0.5f})
    d.rect({x, c.y - barHeight * 0.5f, barWidth, barHeight}, barWidth * 0.5f, premultiplied(kPausedBars), 1.5f);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
}

RgbaImage Renderer::readPixels() const {
  if (!impl_->fbo || width_ <= 0) return {};
  return readFramebuffer(impl_->fbo, width_, height_);
}

RgbaImage readFramebuffer(GLuint framebuffer, int width, int height) {
  RgbaImage out;
  if (width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  out.pixels.resize(bottomUp.size());
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * stride], stride,
                &out.pixels[static_cast<size_t>(y) * stride]);
  for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
  return out;
}

Mat4 animationPose(const Animator& animator, float height) {
  const float t = static_cast<float>(animator.world().time().time);
  bool walking = false, other = false;
  for (const auto& [name, value] : animator.bools()) {
    if (!value) continue;
    const std::string n = lower(name);
    if (n.find("walk") != std::string::npos || n.find("run") != std::string::npos)
      walking = true;
    else
      other = true;
  }
  const AnimatorController* controller = AnimatorControllers::of(animator.world()).load(animator.controllerPath());
  const std::string& resting = controller ? controller->defaultState : std::string("idle");
  const std::string& state = animator.currentState();
  const float st = animator.stateTime();
  Mat4 m(1.0f);
  if (!state.empty() && state != resting) {
    const bool twirl = lower(state).find("cloth") != std::string::npos;
    const float length = twirl ? kTwirlSeconds : kHopSeconds;
    if (st >= 0 && st < length) {
      const float u = st / length;
      m = glm::translate(m, Vec3{0, std::sin(kPi * u) * 0.22f * height, 0});
      if (twirl) m = glm::rotate(m, 2.0f * kPi * u * u * (3 - 2 * u), Vec3{0, 1, 0});
      return m;
    }
  }
  if (walking) {
    const float phase = t * 2.0f * kPi * 2.2f;
    m = glm::translate(m, Vec3{0, std::fabs(std::sin(phase)) * 0.06f * height, 0});
    return glm::rotate(m, glm::radians(3.5f) * std::sin(phase), Vec3{0, 0, 1});
  }
  if (other) {
    const float u = std::fmod(t, 0.9f) / 0.9f;
    return glm::translate(m, Vec3{0, std::sin(kPi * u) * 0.12f * height, 0});
  }
  return glm::scale(m, Vec3{1.0f, 1.0f + 0.012f * std::sin(t * 2.4f), 1.0f});
}

}  // namespace window
