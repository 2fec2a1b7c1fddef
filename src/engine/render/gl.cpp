#include "engine/render/gl.h"

#include <array>
#include <string>

#include "engine/base/error.h"
#include "engine/base/service.h"
#include "engine/render/renderer.h"

namespace rilobix::gl {
namespace {

using Message = std::array<char, 2048>;

void attach_shader(GLuint program, GLenum stage, std::string_view defines, std::string_view body) {
  const std::string source = fmt::format("#version 300 es\nprecision highp float;\n{}\n{}", defines, body);
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);  // It lives on for as long as the program does.

  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return;
  Message message{};
  glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
  throw Error("a shader does not compile: {}", message.data());
}

}  // namespace

Program::Program(std::string_view vertex, std::string_view fragment, std::string_view defines)
    : handle_(Handle::Kind::kProgram) {
  attach_shader(handle_.id(), GL_VERTEX_SHADER, defines, vertex);
  attach_shader(handle_.id(), GL_FRAGMENT_SHADER, defines, fragment);
  glLinkProgram(handle_.id());

  GLint linked = GL_FALSE;
  glGetProgramiv(handle_.id(), GL_LINK_STATUS, &linked);
  if (linked) return;
  Message message{};
  glGetProgramInfoLog(handle_.id(), message.size(), nullptr, message.data());
  throw Error("shaders do not link: {}", message.data());
}

void Program::use() const { glUseProgram(handle_.id()); }

GLint Program::location(const char* name) const { return glGetUniformLocation(handle_.id(), name); }

void Program::set(const char* name, int value) const { glUniform1i(location(name), value); }
void Program::set(const char* name, float value) const { glUniform1f(location(name), value); }
void Program::set(const char* name, Vec2 value) const { glUniform2fv(location(name), 1, &value.x); }
void Program::set(const char* name, Vec3 value) const { glUniform3fv(location(name), 1, &value.x); }
void Program::set(const char* name, Vec4 value) const { glUniform4fv(location(name), 1, &value.x); }
void Program::set(const char* name, const Mat4& value) const { set(name, std::span(&value, 1)); }

void Program::set(const char* name, std::span<const Mat4> values) const {
  if (!values.empty()) glUniformMatrix4fv(location(name), values.size(), GL_FALSE, &values[0][0].x);
}

Geometry::Geometry(std::size_t stride, std::initializer_list<Attribute> attributes) {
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
  glBindVertexArray(array_.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), usage);
}

void Geometry::draw(std::size_t first, std::size_t count) const {
  glBindVertexArray(array_.id());
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(first * sizeof(unsigned)));
  service<Renderer>().count_draw_call();
}

}  // namespace rilobix::gl
