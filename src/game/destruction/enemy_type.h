#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// What a kill counts as, and the index of the statistics counters: saved files hold these numbers. The kinds of
/// targets end at MISSION_ITEM_5, plain counters follow, and the totals lie between the two sizes STORED_COUNT and
/// COUNT.
VANTORA_ENUM(eEnemyType, NONE, HOUSE, FACTORY, BRIDGE, CRANE, LAMP, STATUE, CRATE, TRAFO, BEACON, CONTAINER, TENT, TREE,
             BUNKER, HANGAR, RADAR, TURRET, SEA_MINE, V3_ROCKET, PARACHUTE_BOMB, GROUND_CISTERN, AIRPLANE, BOMBER,
             AIRSHIP, UFO, VEHICLE, CISTERN_CAR, TANK, TRAIN, BOAT, SHIP_BIG, MINIBOSS, BOSS, BOSS_ITEM_1, BOSS_ITEM_2,
             BOSS_ITEM_3, BOSS_ITEM_4, BOSS_ITEM_5, FORMATION, MISSION_ITEM_1, MISSION_ITEM_2, MISSION_ITEM_3,
             MISSION_ITEM_4, MISSION_ITEM_5, STARS, SCORE, DISTANCE, GOLD_STAR, CHALLENGE_PLAYED, CHALLENGE_SEND,
             MISSION_AIRPLANE_1, HEALTH, FACEBOOK_FRIEND_INVITED, PLAYER_HIT, COINS, STORED_COUNT = 60, GROUND_ENEMY,
             AIR_ENEMY, ENEMY, COUNT);

}  // namespace vantora
