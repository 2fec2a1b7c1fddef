#pragma once

// Private to engine/render: include it from source files only.

#include <GLES3/gl3.h>

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/base/math.h"
#include "engine/render/gl_handle.h"

namespace rilobix::gl {

inline void set_enabled(GLenum capability, bool enabled) {
  enabled ? glEnable(capability) : glDisable(capability);
}

// One stage's compiled source, which may serve several programs: the driver then compiles it once.
class Shader {
 public:
  enum class Stage { kVertex, kFragment };

  // The source gets the version line, the default precision and `defines` put before it. Throws with the
  // compiler's message.
  Shader(Stage stage, std::string_view source, std::string_view defines = {});

  unsigned id() const { return handle_.id(); }

 private:
  Handle handle_;
};

// A linked pair of shaders.
class Program {
 public:
  // Compiles both sources with the same defines, as Shader does. Throws with the compiler's message.
  Program(std::string_view vertex, std::string_view fragment, std::string_view defines = {});
  // Throws with the linker's message.
  Program(const Shader& vertex, const Shader& fragment);

  void use() const;

  // These set a uniform of the program in use; one that the shaders lack is ignored.
  void set(const char* name, int value) const;
  void set(const char* name, float value) const;
  void set(const char* name, Vec2 value) const;
  void set(const char* name, Vec3 value) const;
  void set(const char* name, Vec4 value) const;
  void set(const char* name, const Mat4& value) const;
  void set(const char* name, std::span<const Mat4> values) const;

 private:
  GLint location(const char* name) const;

  Handle handle_;
};

// One input of a vertex shader, which reads it as floats. Its location is its place in the list.
struct Attribute {
  int components;
  GLenum type;
  std::size_t offset;
  bool normalized = false;
};

// Interleaved vertices and the triangles that index them, on the GPU.
class Geometry {
 public:
  Geometry(std::size_t stride, std::initializer_list<Attribute> attributes);

  // False once its context is gone.
  explicit operator bool() const { return bool(array_); }

  void set_vertices(std::span<const std::byte> vertices, GLenum usage = GL_STATIC_DRAW);
  void set_indices(std::span<const unsigned> indices, GLenum usage = GL_STATIC_DRAW);
  // Draws `count` indices from `first` on, and counts as one draw call of the calling thread.
  void draw(std::size_t first, std::size_t count) const;

 private:
  Handle array_{Handle::Kind::kVertexArray};
  Handle vertices_{Handle::Kind::kBuffer};
  Handle indices_{Handle::Kind::kBuffer};
};

// How many draws the calling thread has made: the renderer counts those of a frame, and drawing on another
// thread leaves them alone.
unsigned draw_calls_made();

}  // namespace rilobix::gl
