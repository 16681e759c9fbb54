#pragma once

#include "engine/math/color.h"
#include "engine/world/component.h"
#include "engine/world/event.h"

namespace vantora {

/// `Back` overshoots a little before it settles.
VANTORA_ENUM(UIEase, Linear, In, Out, InOut, Back);
VANTORA_ENUM(UITweenStyle, Once, Loop, PingPong);

/// Moves some value of its object between two ends, in real time. It plays while it is enabled, and disables itself
/// when it has finished.
class UITween : public Component {
 public:
  static void Describe(Type<UITween>& type);

  float duration = 0.25f;
  float delay = 0;
  UIEase ease = UIEase::InOut;
  UITweenStyle style = UITweenStyle::Once;
  bool replay = false;  ///< Plays from the beginning whenever its object is switched on.
  Event on_finished;    ///< At either end.

  /// From where it is.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  /// Shows the `from` end and faces forward.
  void ResetToBeginning();
  void Restart();

  void OnEnable() override;
  void OnFrame() override;

 protected:
  /// 0 is the `from` end and 1 the `to` end.
  virtual void Apply(float blend) = 0;

 private:
  void Sample();
  void Finish();

  float m_progress = 0;
  float m_waited = 0;
  bool m_forward = true;
  bool m_resting = false;  ///< Finished, but still enabled so as to notice the next activation.
};

class UITweenAlpha : public UITween {
 public:
  static void Describe(Type<UITweenAlpha>& type);

  float from = 0;
  float to = 1;

  /// The alpha of its object's widget.
  float Value() const;

 protected:
  void Apply(float blend) override;
};

class UITweenColor : public UITween {
 public:
  static void Describe(Type<UITweenColor>& type);

  Color from;
  Color to;

 protected:
  void Apply(float blend) override;
};

/// Local positions; along an axis that the object's widget anchors, distances from its anchored place.
class UITweenPosition : public UITween {
 public:
  static void Describe(Type<UITweenPosition>& type);

  Vec2 from;
  Vec2 to;

 protected:
  void Apply(float blend) override;
};

class UITweenScale : public UITween {
 public:
  static void Describe(Type<UITweenScale>& type);

  Vec3 from = kOne;
  Vec3 to = kOne;

 protected:
  void Apply(float blend) override;
};

/// Degrees, anticlockwise on the screen.
class UITweenRotation : public UITween {
 public:
  static void Describe(Type<UITweenRotation>& type);

  float from = 0;
  float to = -360;

 protected:
  void Apply(float blend) override;
};

/// Plays all the tweens of some objects together.
class UITweenPlayer : public Component {
 public:
  static void Describe(Type<UITweenPlayer>& type);

  std::vector<Ref<Object>> targets;  ///< Its own object if there are none.
  bool restart = true;               ///< Playing forward starts from the beginning.

  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
};

}  // namespace vantora
