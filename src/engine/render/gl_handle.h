#pragma once

namespace rilobix::gl {

// Owns one GL object. It reads as empty once the context that made it is gone, so an asset may outlive the
// window, and is uploaded again in the next one.
class Handle {
 public:
  enum class Kind {
    kBuffer,
    kFragmentShader,
    kFramebuffer,
    kProgram,
    kRenderbuffer,
    kTexture,
    kVertexArray,
    kVertexShader
  };

  Handle() = default;
  // Makes a new object in the current context.
  explicit Handle(Kind kind);
  Handle(Handle&& other) noexcept;
  Handle& operator=(Handle&& other) noexcept;
  ~Handle();

  unsigned id() const { return id_; }
  explicit operator bool() const;

 private:
  Kind kind_ = Kind::kBuffer;
  unsigned id_ = 0;
  unsigned context_ = 0;
};

// Empties every handle. Whoever destroys the context calls it.
void forget_context();

}  // namespace rilobix::gl
