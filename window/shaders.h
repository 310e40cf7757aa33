// The GLSL ES 3.00 text of every program the renderer draws with, in one
// header that the desktop build (OpenGL ES 3.0) and the web build (WebGL 2,
// which is GLSL ES 3.00 too) both compile. Keep it to what both read: no
// extension, no desktop GLSL, every fragment shader with its precision and
// every sampler type other than sampler2D with one too.
//
// Software renderers run every line of a shader for every pixel it covers,
// both sides of a branch included, so each program does only its own work.
#pragma once

namespace window::shaders {

// Put before the mesh sources, with the defines of the program's kind
// (mesh_pass.h): the mesh sources are compiled four ways.
inline constexpr const char* kVersion = "#version 300 es\n";
inline constexpr const char* kBandsDefine = "#define BANDS 1\n";
inline constexpr const char* kFillDefine = "#define FILL 1\n";

// The mesh programs come in four kinds (BANDS: a part of the height only;
// FILL: a building's fill line), defined before these sources. Lighting is
// worked out per corner: software renderers shade every pixel, and the
// meshes are flat-coloured primitives, so most pixels only copy a colour.
inline constexpr const char* kMeshVertex = R"(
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
inline constexpr const char* kMeshFragment = R"(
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

inline constexpr const char* kQuadVertex = R"(#version 300 es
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
inline constexpr const char* kSpriteVertex = R"(#version 300 es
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
inline constexpr const char* kSpriteFragment = R"(#version 300 es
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
inline constexpr const char* kRoundFragment = R"(#version 300 es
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
inline constexpr const char* kPictureFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec4 uColor;       // premultiplied
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = uColor * texture(uTexture, vUv); }
)";

// A whole button in one pass (shadow, raised edge, face, shine and the pale
// plate behind its pictogram), as software renderers pay for every layer.
inline constexpr const char* kButtonFragment = R"(#version 300 es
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

}  // namespace window::shaders
