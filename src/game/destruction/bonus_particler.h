#pragma once

#include <array>
#include <optional>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/world/component.h"
#include "game/destruction/bonus_type.h"

namespace vantora {

class Particles;
class SoundSource;

/// Shows every pickup as one particle of the emitter on its object, pulls them to the player and collects them. It
/// keeps its root across scenes.
///
/// The emitter is in world space, holds 100 particles or more, and neither emits nor moves them by itself. A particle's
/// remaining life picks its sprite: each kind cycles through 5/6 s, from its `texture_offset` + 1/6, so the emitter's
/// lifetime must span the whole sheet.
class BonusParticler : public Component {
 public:
  static constexpr int kMaxPickups = 100;

  static void Describe(Type<BonusParticler>& type);

  struct BonusInfo {
    static void Describe(Type<BonusInfo>& type);

    Ref<Particles> particle_pick_up;  ///< Emits one particle where a pickup is collected.
    Color particle_color;
    eBonusType bonus_type = eBonusType::BONUS_NONE;  ///< The half coins need only their effect.
    float texture_offset = 0;
  };

  Ref<SoundSource> sound_pick;
  std::vector<BonusInfo> bonus_info;

  /// Pickups have no remote tuning.
  static void UpdateFromGameData() {}

  /// Dropped when the table is full.
  void EmitBonusParticle(eBonusType bonus, Vec3 position);
  bool IsBonusTypeSpawned(eBonusType bonus) const;
  /// Collects pickups wherever they are.
  void SetAutoPickUp(bool automatic) { m_auto_pick_up = automatic; }
  void DeactivateOnLevelExit();

  void OnStart() override;
  void OnFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

  static inline Ref<BonusParticler> s_instance;
  /// Pickups collect themselves after a second.
  static inline bool s_auto_pick_up_airplane = false;

 private:
  static constexpr std::size_t kKinds = Ordinal(eBonusType::BONUS_COUNT);

  struct BonusData {
    eBonusType bonus_type = eBonusType::BONUS_NONE;
    Vec3 position;
    float anim_time = 0;
    float alpha = 0;
    float time = 0;
    float magnet_speed = 0;
    bool pulled = false;
  };

  void PullAndCollect();
  static void Pull(BonusData& pickup);
  bool IsCollected(const BonusData& pickup) const;
  void Reward(const BonusData& pickup);
  void DropPassed();
  static void Animate(BonusData& pickup);
  void Remove(int index) { m_bonus_data[index] = m_bonus_data[--m_bonus_cnt]; }
  void WriteParticles();
  void HideEffects();

  Ref<Particles> m_particle_system;
  std::array<BonusData, kMaxPickups> m_bonus_data;
  int m_bonus_cnt = 0;
  bool m_auto_pick_up = false;
  std::array<float, kKinds> m_texture_offset{};
  std::array<Color, kKinds> m_particle_color;
};

/// Where `position` is seen on the flight plane, moved inside the screen: across to within [0.1, 0.9], and up by
/// `raise` and then to within [`lowest`, 0.9], in parts of the screen's size. Nothing without a camera.
std::optional<Vec3> SeenOnFlightPlane(Vec3 position, float raise, float lowest);

}  // namespace vantora
