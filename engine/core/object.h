#pragma once

#include <memory>

namespace engine {

class Object;

// Shared by an object and every weak handle to it. The object clears it when it dies, so a
// handle can tell "gone" without ever touching freed memory.
struct ObjectAnchor {
  Object* object;
};

// Base of everything a scene holds (nodes and components). Not copyable: identity matters.
class Object {
 public:
  Object() : anchor_(std::make_shared<ObjectAnchor>(ObjectAnchor{this})) {}
  virtual ~Object() { anchor_->object = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor_; }

 private:
  std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace engine
