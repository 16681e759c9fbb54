/*
 * Moves a player's profile between memory, the device's plain store and a server row. The texts go
 * through one table that pairs a field with its column and key, so copying, parsing, saving and
 * loading take in the same fields, while the numbers are handled one by one. The Uploaded mark is
 * kept on the device and is no part of the row.
 */
#include "game/progress/social_player_info.h"

#include "engine/math/scalar.h"
#include "engine/platform/stores.h"
#include "game/online/social_ex.h"
#include "services/db_object.h"

namespace vantora {

namespace {

/// A text of the profile, by its column on the server and its key on the device.
struct TextField {
  std::string SocialPlayerInfo::*member;
  const char* column;
  const char* key;
};

// Column and key can differ, as with "gc_id" and "player_gc_2023_id". The keys belong to saved
// data, so changing one loses what devices hold under it.
const TextField kTextFields[] = {
    {&SocialPlayerInfo::ObjectId, kObjectId, "player_object_id"},
    {&SocialPlayerInfo::ID, "player_id", "player_id"},
    {&SocialPlayerInfo::Name, "player_name", "player_name"},
    {&SocialPlayerInfo::FB_id, "fb_id", "player_fb_id"},
    {&SocialPlayerInfo::GC_2023_id, "gc_id", "player_gc_2023_id"},
    {&SocialPlayerInfo::GP_2023_id, "gp_id", "player_gp_2023_id"},
    {&SocialPlayerInfo::CountryCode, "country", "player_country"},
    {&SocialPlayerInfo::PhotoID, "photo_id", "player_photo_id"},
};

constexpr int kHighestRank = 20;

}  // namespace

SocialPlayerInfo::SocialPlayerInfo(const SocialPlayerInfo& other)
    : SyncItem(), IPlayerInfo(other), Score(other.Score), XP(other.XP) {
  for (const TextField& field : kTextFields) this->*field.member = other.*field.member;
}

SocialPlayerInfo::SocialPlayerInfo(const DBObject& row) {
  for (const TextField& field : kTextFields) this->*field.member = row.Text(field.column);
  const float xp = row.Number<float>("player_xp").value_or(0);
  // Infinity or NaN could not be floored to a rank.
  XP = std::isfinite(xp) ? xp : 0;
  PhotoVersion = row.Number<int>("photo_version").value_or(0);
}

DBObject SocialPlayerInfo::ToDBObject() const {
  DBObject row{{"player_xp", XP}, {"photo_version", PhotoVersion}};
  for (const TextField& field : kTextFields) row[field.column] = this->*field.member;
  row.erase(kObjectId);
  return row;
}

std::shared_ptr<SocialPlayerInfo> SocialPlayerInfo::LoadFromDevice(std::string_view preFix) {
  const KeyValueStore& store = Stores::Plain();
  const std::string prefix(preFix);
  auto player = std::make_shared<SocialPlayerInfo>();
  player->Name = SocialEx::GuestName;
  // Older versions kept the games service's id here.
  player->GP_2023_id = store.GetString(prefix + "player_gc_id");
  for (const TextField& field : kTextFields) {
    std::string& text = (*player).*field.member;
    // What the field holds already is the default, so a missing name becomes the guest name, and a
    // missing "player_gp_2023_id" falls back on the id under the older key.
    text = store.GetString(prefix + field.key, text);
  }
  player->XP = store.GetFloat(prefix + "player_xp");
  player->PhotoVersion = store.GetInt(prefix + "player_photo_version");
  player->Uploaded = store.GetBool(prefix + "player_uploaded");
  player->Saved = true;
  return player;
}

void SocialPlayerInfo::SaveOnDevice(std::string_view preFix, bool saveAfterWrite) {
  KeyValueStore& store = Stores::Plain();
  const std::string prefix(preFix);
  for (const TextField& field : kTextFields) store.SetString(prefix + field.key, this->*field.member);
  store.SetFloat(prefix + "player_xp", XP);
  store.SetInt(prefix + "player_photo_version", PhotoVersion);
  store.SetBool(prefix + "player_uploaded", Uploaded);
  Saved = true;
  if (saveAfterWrite) Stores::Flush();
}

// An XP of 7.6 gives rank 7, 0 gives 1 and 23.4 gives 20.
int SocialPlayerInfo::Rank() const { return Clamp(FloorToInt(XP), 1, kHighestRank); }

}  // namespace vantora
