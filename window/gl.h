// OpenGL ES 3.0 helpers for the window backend: shader programs, the GL
// header in one place. Every call needs the window's context to be current.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace window::gl {

// Compiles and links a program from GLSL ES 3.00 sources; 0 and a message
// in *error when either fails.
GLuint program(const char* vertexSource, const char* fragmentSource, std::string* error);

// A texture from premultiplied RGBA rows (bottom row first), linear filtering.
GLuint texture(int width, int height, const unsigned char* rgba, bool mipmaps = false);

}  // namespace window::gl
