/*
 * Checks what happens to the player as a whole: damage and its flash, death and revival, pick-ups,
 * tutorial lessons and the registry of active weapons. Most effects unfold over time, so tests
 * look shortly before and shortly after the moment at which a change is due. The scale of the
 * clock matters as well, because lessons slow it and pauses stop it.
 */
#include "engine/platform/stores.h"
#include "engine/render/renderer.h"
#include "game/core/globals.h"
#include "game/player/flight_test.h"
#include "game/player/player_temporal_shield.h"
#include "game/progress/stats.h"

namespace vantora {
namespace {

using enum eBonusType;

class Player : public FlightTest {
 protected:
  // Each call makes a separate material under the same name, so that tests can tell by identity
  // which one the renderer uses.
  static Ref<Material> NewMaterial() { return Resources::Make<Material>("paint", Ref<Shader>()); }
  void StartLesson(TutorialActionType action) {
    // The routine runs on the rail, which exists after Load.
    rail->StartRoutine(player->StartTutorialActionCR(action, TextID::TEXT_NONE));
  }
};

TEST_F(Player, AHitFlashesOnceAndThePaintComesBack) {
  Load();
  const Ref<Renderer> renderer = Model().plane_renderer;
  const Ref<Material> paint = NewMaterial();
  // The paint has to be on the renderer before the hit, since it is what must return after the
  // flash.
  renderer->SetSharedMaterial(paint);
  Model().material_hit = NewMaterial();
  Play();

  DamageManager::s_enemy_attack_power_mp = 2;
  player->GetObject().Send("OnDamage", 10.f);
  player->GetObject().Send("OnDamage", 5.f);
  // With the enemies' power at 2, hits of 10 and 5 take 20 and 10 from 100. Coming in the same
  // frame, they count as one hit in the statistics.
  EXPECT_EQ(player->health, 70);
  EXPECT_EQ(renderer->SharedMaterial(), Model().material_hit);
  EXPECT_EQ(Stats::GetLevelStats()->GetValue(eEnemyType::PLAYER_HIT), 1);
  // Activating the model again in the middle of a flash must not lead to the hit material being
  // kept as the paint.
  player->ActivatePlaneModel(true);
  RunSeconds(0.15f);
  EXPECT_EQ(renderer->SharedMaterial(), paint);
}

TEST_F(Player, TheWreckFallsForThreeSecondsAndAReviveComesWithAShield) {
  PlayEvent().mission_part_list[0]->revive_list = {{.price = 1}};
  Fly();
  const Ref<Material> bubble = Model().temporal_shield->shield_material = NewMaterial();
  player->OnDamage(1000);
  EXPECT_EQ(player->health, 0);
  // The two waits make 2.9 and 3.1 seconds, on either side of the three for which the wreck falls
  // before the game pauses.
  RunSeconds(2.9f);
  EXPECT_FALSE(player_controller::s_paused);
  EXPECT_LT(player->GetObject().Position().y, -30);
  RunSeconds(0.2f);
  EXPECT_TRUE(player_controller::s_paused);

  player->OnRevive();
  // At 1.9 seconds the shield still absorbs the damage and is white. At 2.15 it shows the red of
  // color_blink, and at 3.1 it is gone together with the invulnerability.
  RunSeconds(1.9f);
  player->OnDamage(10);
  EXPECT_EQ(player->health, 100);
  EXPECT_EQ(player->GetObject().Position().y, 0);
  EXPECT_EQ(bubble->GetColor("_TintColor"), kWhite);
  RunSeconds(0.25f);
  EXPECT_EQ(bubble->GetColor("_TintColor"), (Color{1, 0, 0}));
  RunSeconds(0.95f);
  EXPECT_FALSE(Part("Shield").IsActive());
  EXPECT_FALSE(player->IsPlayerInvulnerable());
}

TEST_F(Player, PickUpsHaveTheirLimits) {
  Fly();
  player->health = 10;
  const int coins = PlayerInventory::GetCoins();
  for (const eBonusType bonus : {BONUS_HEALTH, BONUS_COIN_50, BONUS_POINTS, BONUS_RANDOM}) player->OnBonusPickUp(bonus);
  EXPECT_EQ(player->health, 60);
  EXPECT_EQ(PlayerInventory::GetCoins(), coins + 25) << "halved until double coins are bought";
  EXPECT_EQ(globals::s_player_score, 200);
  // Five more of each would go far beyond the limits, so this shows health stopping at 100 and
  // lives at 4.
  for (int i = 0; i < 5; ++i) {
    player->OnBonusPickUp(BONUS_HEALTH);
    player->OnBonusPickUp(BONUS_LIFE);
  }
  EXPECT_EQ(player->health, 100);
  EXPECT_EQ(player->lifes_cnt, 4);
}

TEST_F(Player, TheBombLessonSlowsTimeUntilABombFallsAndRespectsAPause) {
  Fly();
  StartLesson(TutorialActionType::TA_DROP_BOMB);
  RunSeconds(10);
  // Lifting a pause must bring back the slow motion of the lesson, not the normal speed.
  player_controller::WorldPause(true);
  player_controller::WorldPause(false);
  EXPECT_EQ(Clock::Scale(), 0.01f);

  Tap(Key::Space);
  RunFrames(5);
  EXPECT_EQ(Stores::Plain().GetInt("tutorial_finished"), 1);
  // The pause comes just after the bomb, while the lesson may be bringing time back. The scale
  // must remain 0 until the pause is lifted, and only then reach 1.
  player_controller::WorldPause(true);
  RunSeconds(2);
  EXPECT_EQ(Clock::Scale(), 0);
  player_controller::WorldPause(false);
  RunFrames(2);
  EXPECT_EQ(Clock::Scale(), 1);
}

TEST_F(Player, TheSteeringLessonEndsWhenThePlaneHasMoved) {
  Fly();
  player->SetInvulnerable(true);
  StartLesson(TutorialActionType::TA_FINGER_MOVE);
  RunSeconds(2);
  player->OnDamage(10);
  EXPECT_EQ(player->health, 100);
  InputFeed::SetKey(Key::Left, true);
  RunFrames(14);
  EXPECT_EQ(player->GetTutorialAction(), TutorialActionType::TA_NONE);
  // The test doesn't lift the invulnerability it set; a hit counts again because the lesson has
  // ended.
  player->OnDamage(10);
  EXPECT_LT(player->health, 100);
}

TEST_F(Player, TheRegistryCountsEachEntryAndHoldsTwenty) {
  Load();
  PlayerSpecialWeapon& exclusive = Weapon("Super");
  player->ActivateWeapon(&exclusive);
  player->ActivateWeapon(&exclusive);
  // Two entries of Super and 18 of Gun make 20, so Laser finds no room and stays inactive.
  for (int i = 0; i < 18; ++i) player->ActivateWeapon(&Weapon("Gun"));
  player->ActivateWeapon(&Weapon("Laser"));
  EXPECT_FALSE(Weapon("Laser").IsWeaponActive());
  // Takes away one of the two entries. The exclusive state and the shield last until the second is
  // gone too.
  player->DeactivateWeapon(&exclusive);
  EXPECT_TRUE(player->IsSomeExclusiveWeaponActive());
  player->DeactivateWeapon(&exclusive);
  EXPECT_FALSE(player->IsSomeExclusiveWeaponActive() || player->IsPlayerInvulnerable());
  EXPECT_TRUE(Weapon("Gun").IsWeaponActive());
}

}  // namespace
}  // namespace vantora
