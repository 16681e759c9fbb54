#pragma once

#include "engine/base/enum.h"

namespace vantora {

VANTORA_ENUM(eDifficulty, EASY, MEDIUM, HARD);

VANTORA_ENUM(eGameMode, GM_ARCADE, GM_SURVIVE);

VANTORA_ENUM(eGameplayType, GT_AIRPLANE, GT_TAIL_GUNNER, GT_VEHICLE);

VANTORA_ENUM(GameFinishedReason, GFR_NONE, GFR_ARCADE_VICTORY, GFR_GAME_OVER, GFR_EXIT, GFR_TUTORIAL, GFR_DEMO_END,
             GFR_SURVIVAL_VICTORY, GFR_EVENT);

/// The kinds of the target registry. The player is never registered, and the three "ALL" kinds are totals.
VANTORA_ENUM(eActiveEnemyType, AET_PLAYER, AET_ENEMY_AIR, AET_ENEMY_GROUND, AET_ENEMY_OTHER, AET_ENEMY_ALL,
             AET_PLAYER_AIR, AET_PLAYER_GROUND, AET_PLAYER_ALL, AET_ALL, AET_COUNT);

/// How the player steers.
VANTORA_ENUM(eControllsType, CTRL_TOUCH, CTRL_TILT, CTRL_RELATIVE, CTRL_JOYPAD, CTRL_KEYBOARD_OR_JOYSTICK, CTRL_MOUSE);

/// The attached controller; its number picks the display's set of button icons.
VANTORA_ENUM(ControllerType, CT_NONE, CT_GENERIC, CT_XBOX360, CT_PS3, CT_XPERIA, CT_MOGA, CT_MFI, CT_ICADE,
             CT_ANDROID_TV);

/// Where the weapon buttons sit on the screen.
VANTORA_ENUM(eButtonLayout, BL_MID, BL_LEFT_UP, BL_LEFT_DOWN, BL_RIGHT_UP, BL_RIGHT_DOWN, BL_LANDSCAPE);

/// The icons of an event's restrictions.
VANTORA_ENUM(EventIconType, EIT_NONE, EIT_UNUSED, EIT_CHASE_ICON, EIT_SPEED_ICON, EIT_BOSS_ICON, EIT_BOMB_ICON,
             EIT_NO_CANNON_ICON, EIT_ONE_HIT_ICON);

}  // namespace vantora
