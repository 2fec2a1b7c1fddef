/*
 * Makes and deletes GL objects, tying each to the number of the context it was made in.
 * `forget_context` raises that number, so all earlier handles test false and their destructors
 * delete nothing: in a new context the same id may belong to another object.
 */
#include "engine/render/gl_handle.h"

#include <GLES3/gl3.h>

#include <utility>

namespace rilobix::gl {
namespace {

// Numbers the contexts of the process. It is never reset: handles may outlive an app.
unsigned current_context = 1;

}  // namespace

Handle::Handle(Kind kind) : kind_(kind), context_(current_context) {
  switch (kind) {
    case Kind::kBuffer:
      glGenBuffers(1, &id_);
      break;
    case Kind::kFragmentShader:
      id_ = glCreateShader(GL_FRAGMENT_SHADER);
      break;
    case Kind::kFramebuffer:
      glGenFramebuffers(1, &id_);
      break;
    case Kind::kProgram:
      id_ = glCreateProgram();
      break;
    case Kind::kRenderbuffer:
      glGenRenderbuffers(1, &id_);
      break;
    case Kind::kTexture:
      glGenTextures(1, &id_);
      break;
    case Kind::kVertexArray:
      glGenVertexArrays(1, &id_);
      break;
    case Kind::kVertexShader:
      id_ = glCreateShader(GL_VERTEX_SHADER);
      break;
  }
}

// The members start out empty, so the swap leaves `other` empty.
Handle::Handle(Handle&& other) noexcept { *this = std::move(other); }

// The object held before passes to `other` and is deleted with it; for a temporary, that is at the
// end of the statement.
Handle& Handle::operator=(Handle&& other) noexcept {
  std::swap(kind_, other.kind_);
  std::swap(id_, other.id_);
  std::swap(context_, other.context_);
  return *this;
}

Handle::~Handle() {
  // Covers handles that are empty, moved from or left over from a lost context.
  if (!*this) return;
  switch (kind_) {
    case Kind::kBuffer:
      glDeleteBuffers(1, &id_);
      break;
    case Kind::kFragmentShader:
    case Kind::kVertexShader:
      glDeleteShader(id_);
      break;
    case Kind::kFramebuffer:
      glDeleteFramebuffers(1, &id_);
      break;
    case Kind::kProgram:
      glDeleteProgram(id_);
      break;
    case Kind::kRenderbuffer:
      glDeleteRenderbuffers(1, &id_);
      break;
    case Kind::kTexture:
      glDeleteTextures(1, &id_);
      break;
    case Kind::kVertexArray:
      glDeleteVertexArrays(1, &id_);
      break;
  }
}

Handle::operator bool() const { return id_ != 0 && context_ == current_context; }

void forget_context() { ++current_context; }

}  // namespace rilobix::gl
