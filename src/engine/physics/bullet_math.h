#pragma once

#include <LinearMath/btTransform.h>

#include "engine/math/rotation.h"

// Private to the engine. Bullet's arithmetic does not depend on handedness, so values pass unchanged.

namespace vantora {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btTransform ToBullet(Vec3 position, Quat q) { return btTransform({q.x, q.y, q.z, q.w}, ToBullet(position)); }
inline btTransform ToBullet(const Mat4& pose) { return ToBullet(Vec3(pose[3]), glm::quat_cast(pose)); }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace vantora
