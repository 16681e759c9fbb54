/*
 * Reads and writes player profiles, photos, scores and the log of merged profiles, on top of the
 * general row operations of ParseDBAdapter. Small helpers build the queries and turn rows into
 * profile and score objects, and the methods chain the requests through callbacks. A profile names
 * its photo by PhotoID, while updates and deletes go by the row's own object id, so a photo's row
 * has to be looked up before it can be replaced or removed.
 */
#include "engine/render/texture.h"
#include "game/online/guid_maker.h"
#include "game/online/internet_time.h"
#include "game/online/parse_db_adapter.h"
#include "game/online/pending.h"
#include "game/progress/score_prefs.h"
#include "game/progress/social_player_info.h"
#include "services/services.h"

namespace vantora {
namespace {

using Player = ParseDBAdapter::Player;

// The text of `kind` serves as the column name, so each kind searched for needs a column of
// exactly that name in the profile class.
Query ProfileQuery(SocialTypes kind, const std::string& id) {
  return Query(kPlayerInfoClass).WhereEqual(kind.ToString(), id);
}

Query PhotoQuery(const std::string& photo_id) { return Query(kPlayerPhotoClass).WhereEqual("photo_id", photo_id); }

// Built from two halves because the age limit holds for event scores alone: those must be younger
// than event_scores_lifetime days, while scores of other types come at any age. Include puts the
// owner's profile inside each row, and ReadScores skips rows without it.
Query ScoresQuery(Query owner) {
  const std::string daily = NameOf(ScoreTypes::Events);
  const UtcTime oldest = InternetTime::UTCNow() - std::chrono::days(ScorePrefs::event_scores_lifetime);
  return Query::Either(Query(kGameScoreClass).WhereEqual("score_type", daily).WhereGreater(kCreatedAt, oldest),
                       Query(kGameScoreClass).WhereNotEqual("score_type", daily))
      .WhereMatches("playerInfo", std::move(owner))
      .Include("playerInfo");
}

Player DownloadedProfile(const ParseDBAdapter::Row& row) {
  // A missing row stays null instead of becoming a blank profile, so callers can tell an unknown
  // player from an empty one.
  if (!row) return nullptr;
  const auto player = std::make_shared<SocialPlayerInfo>(*row);
  player->Downloaded = true;
  return player;
}

/// Returns the owner of the first row that is of use.
Player ReadScores(const ParseDBAdapter::Rows& rows, ScoreList& scores) {
  Player player;
  for (const DBObject& row : rows) {
    const DBObject* owner = row.Included("playerInfo");
    const std::optional<int> value = row.Number<int>("score_value");
    // One incomplete row is passed over without spoiling the rest of the list. If no row is of
    // use, the returned owner is null.
    if (!owner || !value || !row.Has("score_type")) continue;
    if (!player) player = std::make_shared<SocialPlayerInfo>(*owner);
    const std::string type = row.Text("score_type");
    // A row with event_id "e7" is kept under "e7", so each event has a score of its own. A row
    // without one is kept under the name of its type.
    const std::string key = row.Text("event_id").empty() ? type : row.Text("event_id");
    scores.SetInt(key, ParseEnum<ScoreTypes>(type).value_or(ScoreTypes::Events), *value);
    // Relies on SetInt having made the item for this key, as `at` throws when there is none.
    ScoreItem& item = *scores.Items.at(key);
    item.ObjectId = row.Text(kObjectId);
    item.Downloaded = true;
  }
  return player;
}

// The prefix lets two profiles share one row: side "l" fills lOID, lXP and so on, side "s" fills
// sOID and sXP.
void AddMergeColumns(DBObject& row, const std::string& side, const SocialPlayerInfo& player) {
  row[side + "OID"] = player.ObjectId;
  row[side + "ID"] = player.ID;
  row[side + "FB"] = player.FB_id;
  row[side + "GC"] = player.GC_2023_id;
  row[side + "GP"] = player.GP_2023_id;
  row[side + "Name"] = player.Name;
  row[side + "XP"] = player.XP;
  row[side + "PhotoID"] = player.PhotoID;
  row[side + "PhotoV"] = player.PhotoVersion;
}

}  // namespace

void ParseDBAdapter::GetPlayerInfo(const std::string& player_id, std::function<void(Player)> callback) {
  GetPlayerInfoBySocialID(SocialTypes::Backend, player_id, std::move(callback));
}

void ParseDBAdapter::GetPlayerInfoBySocialID(SocialTypes kind, const std::string& id,
                                             std::function<void(Player)> callback) {
  GetDBObject(ProfileQuery(kind, id), [callback](const Row& row) { callback(DownloadedProfile(row)); });
}

void ParseDBAdapter::SavePlayerInfo(const SocialPlayerInfo& player, std::function<void(std::string)> callback) {
  DBObject row = player.ToDBObject();
  // An insert learns the new id from the store's answer, while the update below answers the id it
  // already had, or an empty string if the save failed.
  if (player.ObjectId.empty()) return InsertDBObjectWithIdRes(kPlayerInfoClass, row, std::move(callback));
  row[kObjectId] = player.ObjectId;
  UpdateDBObject(kPlayerInfoClass, row, [callback, id = player.ObjectId](bool saved) { callback(saved ? id : ""); });
}

void ParseDBAdapter::SavePlayerPhoto(const Player& player, Ref<Texture> photo, std::function<void(bool)> callback) {
  const std::string jpeg = photo ? photo->Pixels().EncodeJpeg() : "";
  // A missing photo, or one that yields no bytes, ends here before any request, with PhotoID
  // unchanged.
  if (jpeg.empty()) return callback(false);
  // Owns copies of the profile pointer, the callback and the encoded bytes, since it may run after
  // this method has returned.
  const auto save = [player, callback, bytes = Bytes(jpeg.begin(), jpeg.end())](Row row) {
    // The new id goes into the profile and the row alike, so that the next lookup by PhotoID finds
    // this row. The new row has no object id, so UpdateDBObject inserts it; a fetched row still
    // has its id and is updated in place.
    if (!row) {
      player->PhotoID = GuidMaker::GetUniqueID();
      row = DBObject{{"photo_id", player->PhotoID}};
    }
    (*row)["photo"] = bytes;
    UpdateDBObject(kPlayerPhotoClass, *row, callback);
  };
  if (player->PhotoID.empty()) return save(std::nullopt);
  // Held back while saves of photos are: the game asks again at once, and a read that succeeds each time would go on
  // while the save never does. A failed read is no answer, or the photo would take a new id and row each time.
  StoreRequest find = StoreRequest::Find(PhotoQuery(player->PhotoID).Limit(1));
  find.to_save = true;
  const bool sent = Services::Store().Send(std::move(find), [save, callback](const StoreAnswer& answer) {
    if (!answer.Succeeded()) return callback(false);
    save(CreateDBObject(answer.rows.empty() ? nullptr : &answer.rows.front()));
  });
  // This request goes straight to the store, so a refusal has to be answered here or the callback
  // would never run.
  if (!sent) callback(false);
}

void ParseDBAdapter::GetScoreListWithPlayerInfo(const std::string& id, SocialTypes kind,
                                                std::function<void(Player, Scores)> callback) {
  const Query owner = ProfileQuery(kind, id);
  TryGetAllDBObjectsWithDbTimes(ScoresQuery(owner), [owner, callback](bool answered, const Rows& rows) {
    if (!answered) return callback(nullptr, nullptr);
    const Scores scores = ScoreList::Temporary();
    // The owner comes along with the scores, so a second request is needed only for a player who
    // has none. That one can answer a profile with an empty list, no profile with an empty list,
    // or, if it fails, neither.
    if (!rows.empty()) return callback(ReadScores(rows, *scores), scores);
    TryGetDBObject(owner, [scores, callback](bool profile_answered, const Row& row) {
      callback(DownloadedProfile(row), profile_answered ? scores : nullptr);
    });
  });
}

void ParseDBAdapter::GetScoreListWithPlayerInfo(const std::string& player_id,
                                                std::function<void(Player, Scores)> callback) {
  GetScoreListWithPlayerInfo(player_id, SocialTypes::Backend, std::move(callback));
}

void ParseDBAdapter::DeletePlayerInfo(const SocialPlayerInfo& player, std::function<void(bool)> callback) {
  DeleteDBObject(kPlayerInfoClass, player.ObjectId, std::move(callback));
}

Routine ParseDBAdapter::DeletePhoto(std::string photo_id) {
  // The answer is itself optional, so Ready turns true even when the answer is that no row exists,
  // and the wait below ends in that case too.
  const Pending<Row> found;
  GetDBObject(PhotoQuery(photo_id), found);
  while (!found.Ready()) co_await NextFrame();
  // Deleting takes the row's object id, not the photo id. The empty callback means the routine
  // ends without waiting for the outcome.
  if (const Row& row = *found; row && row->Has(kObjectId)) DeleteDBObject(kPlayerPhotoClass, row->Text(kObjectId), {});
}

void ParseDBAdapter::SaveMergeLog(const SocialPlayerInfo& local, const SocialPlayerInfo& server) {
  DBObject row;
  AddMergeColumns(row, "l", local);
  AddMergeColumns(row, "s", server);
  InsertDBObject(kMergeLogClass, row, {});
}

Routine ParseDBAdapter::MergeDevicesAndChallengesAndChat(std::string merged_id, std::string deleted_id) {
  co_await NextFrame();
}

}  // namespace vantora
