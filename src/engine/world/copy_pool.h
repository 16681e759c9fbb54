#pragma once

#include <vector>

#include "engine/world/object.h"

namespace vantora {

/// Copies a tree again and again without allocating, for effects that are copied in flight. A copy made here that is
/// later destroyed whole is kept out of the scene from the end of that frame, and the next copy is made of it instead
/// of new memory: as fresh as `Object::Copy` would make it, with new identities, so that handles to the old copy stay
/// none. A tree with a class that is not `Recyclable` (type.h), or whose shape has changed, is freed as usual.
class CopyPool : public Referable {
 public:
  CopyPool() = default;
  ~CopyPool() override;
  CopyPool(const CopyPool&) = delete;
  CopyPool& operator=(const CopyPool&) = delete;

  /// As `source.Copy(position, rotation)`.
  Ref<Object> Copy(const Object& source, Vec3 position, Quat rotation);
  /// Destroyed copies waiting to be used again.
  int KeptCount() const { return static_cast<int>(m_kept.size()); }

 private:
  friend class Lifecycle;

  /// At the end of the frame in which the copy `root` was destroyed. False if it cannot be used again.
  bool Keep(Object& root);

  std::vector<Object*> m_kept;  ///< Owned; unlinked and expired.
  std::size_t m_made = 0;       ///< Trees made new, each of which may come back.
};

}  // namespace vantora
