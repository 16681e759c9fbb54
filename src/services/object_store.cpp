/*
 * Builds each kind of request and leaves unused fields at their defaults. Reads carry a whole
 * query, while writes and calls wrap just a name in one; a deletion passes its row's id as the
 * sole column, `kObjectId`.
 */
#include "services/object_store.h"

namespace vantora {

StoreRequest StoreRequest::Find(Query query) { return {StoreOperation::kFind, std::move(query)}; }
StoreRequest StoreRequest::Count(Query query) { return {StoreOperation::kCount, std::move(query)}; }
StoreRequest StoreRequest::Call(std::string function) { return {StoreOperation::kCall, Query(std::move(function))}; }

StoreRequest StoreRequest::Save(std::string class_name, DBObject columns, std::vector<std::string> unset) {
  return {StoreOperation::kSave, Query(std::move(class_name)), std::move(columns), std::move(unset)};
}

StoreRequest StoreRequest::Delete(std::string class_name, std::string id) {
  return {StoreOperation::kDelete, Query(std::move(class_name)), {{kObjectId, std::move(id)}}};
}

}  // namespace vantora
