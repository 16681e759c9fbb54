#pragma once

// Where things are on the host of the object store.

namespace vantora {

inline constexpr char kStorePath[] = "/store";
inline constexpr const char* kProbePaths[] = {"/__utm.gif", "/bitnami/images/__utm.gif"};
inline constexpr char kCollectorPath[] = "/collect";

/// Carries the application id in every request to the store.
inline constexpr char kApplicationHeader[] = "X-Application-Id";

}  // namespace vantora
