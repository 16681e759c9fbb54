#pragma once

#include <optional>

#include "engine/world/object.h"

namespace vantora {

class Camera;

/// Follows the mouse and each finger from press to release, and tells the controls under them.
class UIPointers {
 public:
  void Process(const Camera& camera);
  /// Lets go of everything, without a click.
  void Clear();
  /// That of the pointer whose events are being delivered.
  std::optional<int> CurrentId() const { return m_current_id; }

 private:
  struct Press {
    int id;
    Ref<Object> object;
    Vec2 start;
    bool dragging;  ///< The object follows the pointer itself.
  };

  void ProcessMouse(const Camera& camera);
  void Hover(Object* object);
  void Down(const Camera& camera, int id, Vec2 point);
  void Move(const Camera& camera, int id, Vec2 point);
  void Up(const Camera& camera, int id, Vec2 point, bool cancelled);
  Press* Find(int id);

  std::vector<Press> m_presses;
  Ref<Object> m_hovered;
  std::optional<int> m_current_id;
};

}  // namespace vantora
