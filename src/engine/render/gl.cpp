/*
 * Builds shader programs, sets their uniforms, and uploads and draws indexed triangles. A
 * `Program` is linked from two `Shader`s, and a failure in either step throws with the driver's
 * log. `Geometry` keeps its attribute layout and index buffer in a vertex array, so drawing binds
 * only that.
 */
#include "engine/render/gl.h"

#include <array>
#include <string>

#include "engine/base/error.h"

namespace rilobix::gl {
namespace {

using Message = std::array<char, 2048>;

// Only ever grows, so the draws of a stretch of work are the difference between two readings.
thread_local unsigned draw_calls = 0;

}  // namespace

Shader::Shader(Stage stage, std::string_view source, std::string_view defines)
    : handle_(stage == Stage::kVertex ? Handle::Kind::kVertexShader : Handle::Kind::kFragmentShader) {
  // The version must be the first line, and the defines must precede the source that tests them.
  // GLSL ES gives fragment shaders no default float precision, hence the second line.
  const std::string text = fmt::format("#version 300 es\nprecision highp float;\n{}\n{}", defines, source);
  const char* start = text.c_str();
  glShaderSource(id(), 1, &start, nullptr);
  glCompileShader(id());

  GLint compiled = GL_FALSE;
  glGetShaderiv(id(), GL_COMPILE_STATUS, &compiled);
  if (compiled) return;
  // A log longer than the array is cut short, still with its closing zero.
  Message message{};
  glGetShaderInfoLog(id(), message.size(), nullptr, message.data());
  // The handle is a finished member by now, so throwing from the constructor still deletes the
  // shader.
  throw Error("a shader does not compile: {}", message.data());
}

Program::Program(std::string_view vertex, std::string_view fragment, std::string_view defines)
    : Program(Shader(Shader::Stage::kVertex, vertex, defines),
              Shader(Shader::Stage::kFragment, fragment, defines)) {}

// A shader lives on for as long as a program that it is attached to.
Program::Program(const Shader& vertex, const Shader& fragment) : handle_(Handle::Kind::kProgram) {
  glAttachShader(handle_.id(), vertex.id());
  glAttachShader(handle_.id(), fragment.id());
  glLinkProgram(handle_.id());

  GLint linked = GL_FALSE;
  glGetProgramiv(handle_.id(), GL_LINK_STATUS, &linked);
  if (linked) return;
  Message message{};
  glGetProgramInfoLog(handle_.id(), message.size(), nullptr, message.data());
  throw Error("shaders do not link: {}", message.data());
}

void Program::use() const { glUseProgram(handle_.id()); }

// Gives -1 for a name that the program lacks, which the glUniform calls ignore.
GLint Program::location(const char* name) const { return glGetUniformLocation(handle_.id(), name); }

void Program::set(const char* name, int value) const { glUniform1i(location(name), value); }
void Program::set(const char* name, float value) const { glUniform1f(location(name), value); }
void Program::set(const char* name, Vec2 value) const { glUniform2fv(location(name), 1, &value.x); }
void Program::set(const char* name, Vec3 value) const { glUniform3fv(location(name), 1, &value.x); }
void Program::set(const char* name, Vec4 value) const { glUniform4fv(location(name), 1, &value.x); }
void Program::set(const char* name, const Mat4& value) const { set(name, std::span(&value, 1)); }

void Program::set(const char* name, std::span<const Mat4> values) const {
  // An empty span has no first element to point at. GL_FALSE fits because glm stores matrices by
  // column, as GL does.
  if (!values.empty()) glUniformMatrix4fv(location(name), values.size(), GL_FALSE, &values[0][0].x);
}

Geometry::Geometry(std::size_t stride, std::initializer_list<Attribute> attributes) {
  // Bound first, because the vertex array records the index buffer and the attributes set after
  // it. Each attribute also remembers the buffer bound to GL_ARRAY_BUFFER at its call.
  glBindVertexArray(array_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
  for (GLuint location = 0; const Attribute& attribute : attributes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location++, attribute.components, attribute.type, attribute.normalized, stride,
                          reinterpret_cast<const void*>(attribute.offset));
  }
}

void Geometry::set_vertices(std::span<const std::byte> vertices, GLenum usage) {
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  glBufferData(GL_ARRAY_BUFFER, vertices.size(), vertices.data(), usage);
}

void Geometry::set_indices(std::span<const unsigned> indices, GLenum usage) {
  // The index buffer's binding belongs to the vertex array, so binding the array selects the right
  // buffer and leaves other arrays untouched.
  glBindVertexArray(array_.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), usage);
}

void Geometry::draw(std::size_t first, std::size_t count) const {
  glBindVertexArray(array_.id());
  // The offset is in bytes: with 4-byte indices, starting at index 6 means byte 24.
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(first * sizeof(unsigned)));
  ++draw_calls;
}

unsigned draw_calls_made() { return draw_calls; }

}  // namespace rilobix::gl
